#pragma once
// Installing the container toolchain and starting its engine.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

Result<nlohmann::json> my_custom_command(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);

}  // namespace tessary::commands
