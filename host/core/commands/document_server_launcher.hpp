#pragma once
// Starting the document server container and its example service.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "secrets/secret_source.hpp"

namespace tessary::commands {

// `secrets` gives the container's JWT secret (made up and kept on first use).
Result<nlohmann::json> run_onlyoffice_docker(const secrets::SecretSource& secrets, const nlohmann::json& message,
    std::stop_token stop);

}  // namespace tessary::commands
