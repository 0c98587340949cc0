#pragma once
// Starting the document server container and its example service.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

Result<nlohmann::json> run_onlyoffice_docker(const settings::HostSettings& settings, const nlohmann::json& message,
    std::stop_token stop);

}  // namespace tessary::commands
