#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "bridge/command_table.hpp"
#include "bridge/page_events.hpp"
#include "net/http_client.hpp"
#include "secrets/host_secrets.hpp"
#include "provisioning/provisioning.hpp"
#include "settings/host_settings.hpp"
#include "update/installed_update.hpp"

namespace tessary::commands {

// The page event telling the interface that secrets cannot be stored, with storage_problem_detail. The page
// may subscribe after it was sent: it also asks shell:secret_storage_problem, which answers the same.
inline constexpr std::string_view kSecretStorageEvent = "secret_storage_unavailable";

// {"reason": …, "keptInFile": true when the keyring works but the settings file's secret stays in the file}
nlohmann::json storage_problem_detail(const secrets::StorageProblem& problem);

// Document-server transfers at once; more wait their turn. Each holds a connection and its descriptor,
// whatever number the page asks for.
inline constexpr std::size_t kDocumentTransfersAtOnce = 16;
// The version checks have a client of their own, so they never wait behind documents, and a bound of their own.
inline constexpr std::size_t kReleaseChecksAtOnce = 4;

// The clients the commands send their requests through.
struct HttpClients {
  net::HttpClient& documents;
  net::HttpClient& releases;
};

// The host setting that remembers the user's answer to installing the container toolchain.
inline constexpr std::string_view kInstallConsentSetting = "toolchain_install_consent";

// That answer as the settings hold it; unasked when they hold none (or a text that is no answer).
provisioning::InstallConsent remembered_install_consent(const settings::HostSettings& settings);

// The application's six commands and the provisioning status, Cancel and the answer to installing, with their arguments and where each runs, and
// the host's services that need no platform (the shell: names the window shell does not answer itself). Each
// command is handed the settings it needs, read from `settings` once, here; the release settings are read at
// each call instead, as their access token comes from `secrets`, which may still be waiting for the keyring.
// `settings`, `secrets` and the clients in `http` must outlive the table and every call; self-update replaces
// `installed_executable`, the path the host started from. The provisioning commands report to and run through
// `provisioning`, which must outlive every call; `provisioning_status` answers its state as it is now,
// `provisioning_cancel` stops its runs and `provisioning_consent` {answer: "install" | "not_now"} takes and
// remembers the user's answer.
// Self-update reports its steps to the page through `events` and notes the version it swapped in in
// `installed_update`; both must outlive every call.
bridge::CommandTable app_commands(const settings::HostSettings& settings, const secrets::HostSecrets& secrets,
                                  HttpClients http, const std::filesystem::path& installed_executable,
                                  provisioning::Provisioning& provisioning, const bridge::PageEvents& events,
                                  update::InstalledUpdate& installed_update);

}  // namespace tessary::commands
