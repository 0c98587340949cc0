#pragma once
#include "bridge/command_table.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// The application's six commands with their arguments and where each runs. The commands read `settings`,
// which must outlive the table.
bridge::CommandTable app_commands(const settings::HostSettings& settings);

}  // namespace tessary::commands
