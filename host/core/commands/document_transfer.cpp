#include "commands/document_transfer.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_file(const settings::HostSettings& /*settings*/, const nlohmann::json& /*message*/,
    std::stop_token /*stop*/) {
  return not_available("fetch_file");
}

Result<nlohmann::json> upload_file(const settings::HostSettings& /*settings*/, const nlohmann::json& /*message*/,
    std::stop_token /*stop*/) {
  return not_available("upload_file");
}

}  // namespace tessary::commands
