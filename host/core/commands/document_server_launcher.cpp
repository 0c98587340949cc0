#include "commands/document_server_launcher.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> run_onlyoffice_docker(const settings::HostSettings& /*settings*/, const nlohmann::json& /*message*/,
    std::stop_token /*stop*/) {
  return not_available("run_onlyoffice_docker");
}

}  // namespace tessary::commands
