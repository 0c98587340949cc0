#pragma once
// Starting the document server container and its example service.
#include <nlohmann/json.hpp>

#include "provisioning/progress.hpp"
#include "result.hpp"
#include "secrets/secret_source.hpp"

namespace tessary::commands {

// `secrets` gives the container's JWT secret (made up and kept on first use). Starts the application's one
// container (creating it only when there is none) and its example service; every line it logs as a step begins
// is a step of `progress`. Answers the container's identifier as docker printed it.
Result<nlohmann::json> run_onlyoffice_docker(const secrets::SecretSource& secrets, const provisioning::Progress& progress);

}  // namespace tessary::commands
