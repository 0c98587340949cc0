#pragma once
#include "bridge/command_table.hpp"

namespace tessary::commands {

// The application's six commands with their arguments and where each runs.
bridge::CommandTable app_commands();

}  // namespace tessary::commands
