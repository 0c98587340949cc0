#pragma once
#include <filesystem>

#include "bridge/command_table.hpp"
#include "net/http_client.hpp"
#include "provisioning/provisioning.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// The application's six commands and the provisioning status, with their arguments and where each runs, and
// the host's services that need no platform (the shell: names the window shell does not answer itself). Each command is handed the settings
// it needs, read from `settings` once, here; `settings` itself stays in use only for the secret the document
// server launcher may create. `settings` and `http` (through which the commands send their requests) must
// outlive the table and every call; self-update replaces `installed_executable`, the path the host started
// from. The provisioning commands report to and run through `provisioning`, which must outlive every call;
// `provisioning_status` answers its state as it is now.
bridge::CommandTable app_commands(const settings::HostSettings& settings, net::HttpClient& http,
                                  const std::filesystem::path& installed_executable,
                                  provisioning::Provisioning& provisioning);

}  // namespace tessary::commands
