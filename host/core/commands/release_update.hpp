#pragma once
// Reading the newest release and installing it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_latest(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);
// Installs the newest release over `installed_executable` (on systems that take the release archive).
Result<nlohmann::json> download_and_install_app(const settings::HostSettings& settings,
                                                const std::filesystem::path& installed_executable,
                                                const nlohmann::json& message, std::stop_token stop);

}  // namespace tessary::commands
