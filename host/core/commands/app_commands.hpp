#pragma once
#include <filesystem>

#include "bridge/command_table.hpp"
#include "net/http_client.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// The application's six commands with their arguments and where each runs. The commands read `settings` and
// send their requests through `http`, both of which must outlive the table and every call; self-update
// replaces `installed_executable`, the path the host started from.
bridge::CommandTable app_commands(const settings::HostSettings& settings, net::HttpClient& http,
                                  const std::filesystem::path& installed_executable);

}  // namespace tessary::commands
