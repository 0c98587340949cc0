// The host: prepares the log file, reads its settings, and runs the window shell with the interface and
// the command bridge.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/installed_executable.hpp"
#include "assets/asset_store.hpp"
#include "bridge/page_events.hpp"
#include "commands/app_commands.hpp"
#include "log/log_file.hpp"
#include "net/http_client.hpp"
#include "platform_keyring.hpp"
#include "secrets/host_secrets.hpp"
#include "provisioning/provisioning.hpp"
#include "settings/host_settings.hpp"
#include "single_instance.hpp"
#include "update/archive_installer.hpp"
#include "update/installed_update.hpp"
#include "update/launch_watch.hpp"
#include "update/release_signature.hpp"
#include "window_shell.hpp"

namespace {

// Closing the window ends the process within two seconds: the commands' own limit, then this.
constexpr std::chrono::milliseconds kTransfersEndLimit{400};

}  // namespace

int main(int argc, char** argv) {
  using namespace tessary;
  // The watcher of a new build: it shares this process's log and environment and starts no window.
  if (argc == 4 && std::string_view(argv[1]) == update::kWatchUpdateOption) {
    return update::run_update_watch(argv[2], argv[3]);
  }
  // Before the log, the settings or provisioning: a second launch touches none of them. Paths are made
  // absolute here, where the folder they were given in is known.
  std::vector<std::string> opened_files;
  for (int i = 1; i < argc; ++i) {
    // Options name no file (launchers hand over absolute paths); none is taken at present.
    if (argv[i][0] == '-') continue;
    std::error_code unknown_folder;
    const auto path = std::filesystem::absolute(argv[i], unknown_folder);
    opened_files.push_back(unknown_folder ? argv[i] : path.string());
  }
  shell::SingleInstance instance = shell::SingleInstance::claim(opened_files);
  if (instance.outcome() == shell::SingleInstance::Outcome::HandedOver) return EXIT_SUCCESS;
  // Before any thread or program starts: neither may inherit the watcher's socket.
  files::FileDescriptor page_loaded_socket = update::take_page_loaded_socket();
  const auto rolled_back = update::take_rollback_note();
  const auto started = log::start_log_file(log::log_file_path());
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.error().c_str());
    return EXIT_FAILURE;
  }
  if (rolled_back) log::log_to_file(*rolled_back);
  if (instance.outcome() == shell::SingleInstance::Outcome::Unchecked) {
    log::log_to_file("Could not check for another instance of the application (" + instance.reason() +
                     "); running as the only one");
  }
  if (update::trusts_development_key()) log::log_to_file("This is a " + std::string(update::kDevelopmentBuildNote));
  settings::LoadedSettings loaded = settings::load_host_settings(settings::process_environment);
  log::log_to_file(loaded.settings.summary());
  // Before the web view exists: its processes render foreign pages and must not inherit secrets.
  std::vector<std::string> secret_environment = settings::take_secret_environment();

  bridge::PageEvents page_events;
  // Its thread is the host's first besides the main one: the environment holds no secret any more.
  const auto keyring = shell::platform_keyring();
  const secrets::HostSecrets host_secrets(*keyring, std::move(loaded.secrets), loaded.file_path,
                                          [&page_events](const secrets::StorageProblem& problem) {
                                            page_events.emit(commands::kSecretStorageEvent,
                                                             commands::storage_problem_detail(problem));
                                          });

  const auto executable = app::installed_executable();
  // No other instance installs at this moment: one that did has ended or restarted into this one.
  if (!executable.empty()) update::remove_stale_staging(executable);
  const assets::AssetStore store(assets::embedded_assets());
  net::HttpClient document_http(commands::kDocumentTransfersAtOnce);
  net::HttpClient release_http(commands::kReleaseChecksAtOnce);
  provisioning::Provisioning provisioning(page_events, commands::remembered_install_consent(loaded.settings),
                                          loaded.file_path);
  update::InstalledUpdate installed_update(rolled_back);
  const int status = shell::run_window_shell(
      {store, commands::app_commands(loaded.settings, host_secrets, {document_http, release_http}, executable, provisioning, page_events,
                                                 installed_update), executable,
       std::move(secret_environment), page_events, installed_update,
       [&page_loaded_socket] { update::send_page_loaded(page_loaded_socket); }, instance,
       std::move(opened_files)});
  // Closing the window has stopped every transfer; their last answers and log lines are on their way.
  const auto transfers_end = std::chrono::steady_clock::now() + kTransfersEndLimit;
  document_http.shut_down(transfers_end);
  release_http.shut_down(transfers_end);

  // Commands may still be running programs for minutes; closing the window ends the process at once.
  std::fflush(nullptr);
  _exit(status);
}
