#include "commands/release_update.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_latest(const settings::HostSettings& /*settings*/, const nlohmann::json& /*message*/,
    std::stop_token /*stop*/) {
  return not_available("fetch_latest");
}

Result<nlohmann::json> download_and_install_app(const settings::HostSettings& /*settings*/, const nlohmann::json& /*message*/,
    std::stop_token /*stop*/) {
  return not_available("download_and_install_app");
}

}  // namespace tessary::commands
