#pragma once
// Creating new documents and uploading files to the document server's example service.
#include <nlohmann/json.hpp>

#include "result.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_file(const nlohmann::json& message);
Result<nlohmann::json> upload_file(const nlohmann::json& message);

}  // namespace tessary::commands
