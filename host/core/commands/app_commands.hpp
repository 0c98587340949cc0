#pragma once
#include <filesystem>

#include "bridge/command_table.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// The application's six commands with their arguments and where each runs. The commands read `settings`,
// which must outlive the table; self-update replaces `installed_executable`, the path the host started from.
bridge::CommandTable app_commands(const settings::HostSettings& settings,
                                  const std::filesystem::path& installed_executable);

}  // namespace tessary::commands
