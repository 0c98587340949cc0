#pragma once
// Reading the newest release and installing it.
#include <nlohmann/json.hpp>

#include "result.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_latest(const nlohmann::json& message);
Result<nlohmann::json> download_and_install_app(const nlohmann::json& message);

}  // namespace tessary::commands
