/*
 * Tells the page which version is newest and installs that version over the running program. Both
 * commands begin with the release server's version file. The first fetches it without blocking and
 * answers from the request's callback; the second blocks its thread through fetch, install and a
 * last comparison of file identities, which decides whether the swapped-in version is recorded.
 */
#include "commands/release_update.hpp"

#include <iostream>

#include "app/app_config.hpp"
#include "update/installation.hpp"
#include "update/installer.hpp"
#include "update/release_signature.hpp"
#include "update/version_file.hpp"

namespace tessary::commands {

namespace {

// The request's outcome is handed on unopened, so a failed request comes back as
// read_version_file's error.
Result<nlohmann::json> latest_version_answer(const Result<net::Response>& sent) {
  const auto version_file = update::read_version_file(sent);
  if (!version_file.ok()) return Error{version_file.error()};
  auto version = update::latest_version(version_file.value());
  if (!version.ok()) return Error{version.error()};
  return nlohmann::json(std::move(version.value()));
}

}  // namespace

void fetch_latest(const Result<update::ReleaseServer>& server, net::HttpClient& http,
                  const nlohmann::json& /*message*/, std::stop_token stop, bridge::Answer answer) {
  // A missing server setting is answered at once, and no request is started.
  if (!server.ok()) return answer(Error{server.error()});
  http.start(update::version_file_request(server.value()), std::move(stop),
             [answer = std::move(answer)](Result<net::Response> sent) { answer(latest_version_answer(sent)); });
}

Result<nlohmann::json> download_and_install_app(const Result<update::ReleaseServer>& server,
                                                const std::filesystem::path& installed_executable,
                                                const bridge::PageEvents& events,
                                                update::InstalledUpdate& installed_update,
                                                const nlohmann::json& /*message*/, std::stop_token stop) {
  if (!server.ok()) return Error{server.error()};
  // Tested before anything is fetched: a program the package manager keeps must be updated through
  // it, so the command ends here and names the path.
  if (update::installation_keeper(installed_executable) == update::Keeper::PackageManager) {
    return Error{std::string(update::kPackageManagerUpdates) + ": " + installed_executable.string()};
  }
  // Read first: it names the installer this system takes, and the signed facts the download must match.
  const auto version_file = update::fetch_version_file(server.value(), stop);
  // /proc/self/exe still names the file this process runs after an update has replaced it on disk.
  const update::InstallPlaces places{installed_executable,          settings::process_environment,
                                     update::machine_architecture(), std::string(app::kVersion),
                                     update::file_identity("/proc/self/exe"), update::built_in_release_keys()};
  const update::Progress progress{std::cout, std::cerr,
                                  [&events](std::string_view step, std::uint64_t received, std::uint64_t total) {
                                    nlohmann::json detail{{"step", step}};
                                    // The byte counts are added only when the total is above zero,
                                    // so a page that finds them can divide by it.
                                    if (total > 0) detail.update({{"received", received}, {"total", total}});
                                    events.emit(kUpdateProgressEvent, detail);
                                  }};
  // version_file goes in as a result, error included; the value() calls below rely on an install
  // succeeding only with a readable one.
  const auto installed = update::install_release(server.value(), version_file, places, progress, std::move(stop));
  if (!installed.ok()) return Error{installed.error()};
  // The archive replaced the file this process runs (a disk image installs elsewhere).
  if (update::file_identity(installed_executable) != places.running_build) {
    // running_build identifies this process's own build, so a second update in the same run still
    // differs from it.
    installed_update.record(update::latest_version(version_file.value()).value());
  }
  return nlohmann::json(nullptr);
}

}  // namespace tessary::commands
