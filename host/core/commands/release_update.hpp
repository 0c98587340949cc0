#pragma once
// Reading the newest release and installing it.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_latest(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);
Result<nlohmann::json> download_and_install_app(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);

}  // namespace tessary::commands
