#pragma once
// Starting the document server container and its example service.
#include <nlohmann/json.hpp>

#include "provisioning/progress.hpp"
#include "result.hpp"
#include "secrets/secret_source.hpp"

namespace tessary::commands {

// What becomes of a container of the application's name that is not the application's own.
enum class ContainerInTheWay {
  Keep,     // left alone: the command fails, offering to replace it
  Replace,  // removed (the user has confirmed), and the application's own created
};

// `secrets` gives the container's JWT secret (made up and kept on first use). Starts the application's one
// container (creating it only when there is none) and its example service; every line it logs as a step begins
// is a step of `progress`; a step that fails fails the command with what docker said. Answers the container's identifier as docker printed it.
Result<nlohmann::json> run_onlyoffice_docker(const secrets::SecretSource& secrets, const provisioning::Progress& progress,
                                             ContainerInTheWay in_the_way = ContainerInTheWay::Keep);

}  // namespace tessary::commands
