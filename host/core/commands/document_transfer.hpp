#pragma once
// Creating new documents and uploading files to the document server's example service.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_file(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);
Result<nlohmann::json> upload_file(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);

}  // namespace tessary::commands
