#pragma once
// Starting the document server container and its example service.
#include <nlohmann/json.hpp>

#include "provisioning/progress.hpp"
#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// Starts the application's one container (creating it only when there is none) and its example service; every
// line it logs as a step begins is a step of `progress`. Answers the container's identifier as docker printed it.
Result<nlohmann::json> run_onlyoffice_docker(const settings::HostSettings& settings, const provisioning::Progress& progress);

}  // namespace tessary::commands
