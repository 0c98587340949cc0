#pragma once
// Starting the document server container and its example service.
#include <nlohmann/json.hpp>

#include "result.hpp"

namespace tessary::commands {

Result<nlohmann::json> run_onlyoffice_docker(const nlohmann::json& message);

}  // namespace tessary::commands
