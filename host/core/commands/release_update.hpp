#pragma once
// Reading the newest release and installing it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stop_token>
#include <string_view>

#include "bridge/command_table.hpp"
#include "bridge/page_events.hpp"
#include "net/http_client.hpp"
#include "result.hpp"
#include "update/installed_update.hpp"
#include "update/release_server.hpp"

namespace tessary::commands {

// Answers once the version file's request has ended; the wait holds no thread.
void fetch_latest(const Result<update::ReleaseServer>& server, net::HttpClient& http, const nlohmann::json& message,
                  std::stop_token stop, bridge::Answer answer);
// The page event reporting the update's steps, with detail {"step": "downloading" | "verifying" |
// "installing"} and, while downloading, "received" and "total" bytes.
inline constexpr std::string_view kUpdateProgressEvent = "update_progress";

// Installs the newest release over `installed_executable` (on systems that take the release archive),
// reporting its steps through `events` and recording the version it swapped in in `installed_update`.
Result<nlohmann::json> download_and_install_app(const Result<update::ReleaseServer>& server,
                                                const std::filesystem::path& installed_executable,
                                                const bridge::PageEvents& events,
                                                update::InstalledUpdate& installed_update,
                                                const nlohmann::json& message, std::stop_token stop);

}  // namespace tessary::commands
