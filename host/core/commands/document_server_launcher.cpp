#include "commands/document_server_launcher.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> run_onlyoffice_docker(const nlohmann::json& /*message*/) {
  return not_available("run_onlyoffice_docker");
}

}  // namespace tessary::commands
