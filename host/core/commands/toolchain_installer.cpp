#include "commands/toolchain_installer.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> my_custom_command(const nlohmann::json& /*message*/) {
  return not_available("my_custom_command");
}

}  // namespace tessary::commands
