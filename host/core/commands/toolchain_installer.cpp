#include "commands/toolchain_installer.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> my_custom_command(const settings::HostSettings& /*settings*/, const nlohmann::json& /*message*/,
    std::stop_token /*stop*/) {
  return not_available("my_custom_command");
}

}  // namespace tessary::commands
