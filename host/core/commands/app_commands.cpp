#include "commands/app_commands.hpp"

#include "app/app_config.hpp"
#include "commands/document_server_launcher.hpp"
#include "commands/document_transfer.hpp"
#include "commands/release_update.hpp"
#include "commands/toolchain_installer.hpp"
#include "diagnostics/logged_error.hpp"
#include "documents/document_server_addresses.hpp"
#include "provisioning/readiness.hpp"
#include "settings/settings_file.hpp"
#include "update/installation.hpp"

namespace tessary::commands {

using bridge::answering;
using bridge::ArgumentKind;
using bridge::RunsOn;
using nlohmann::json;

namespace {

// The interface builds the document editor addresses from the base address.
Result<json> document_server_url(const Result<documents::DocumentServer>& server) {
  if (!server.ok()) return diagnostics::logged_error(server.error());
  return json(server.value().base_url);
}

// Why secrets cannot be stored, or null while they can (or the keyring has not answered yet: the page hears
// of it then as the event secret_storage_unavailable).
Result<json> secret_storage_problem(const secrets::HostSecrets& secrets) {
  const auto problem = secrets.storage_problem();
  return problem ? storage_problem_detail(*problem) : json(nullptr);
}

// A provisioning command joins the run of its kind already under way, or starts one on the provisioning
// worker; the handler itself returns at once.
bridge::CommandHandler provisioning_run(provisioning::ProvisioningRuns& runs, provisioning::Command command,
                                        provisioning::RunBody body, provisioning::AfterAnswer after = nullptr) {
  return bridge::answering_later([&runs, command, body = std::move(body), after = std::move(after)](
                                     const json&, std::stop_token stop, bridge::Answer answer) {
    runs.request(command, body, after, std::move(stop), std::move(answer));
  });
}

// The document server needs the toolchain: while the user has not let it install, or has stopped it, nothing
// is started, and the server stays not set up rather than failing.
provisioning::RunBody unless_toolchain_held(provisioning::ProvisioningTracker& tracker, provisioning::RunBody body) {
  return [&tracker, body = std::move(body)](const provisioning::Progress& progress) -> Result<json> {
    if (tracker.phase(provisioning::Command::Toolchain) == provisioning::Phase::Held) {
      return progress.hold_for_consent({}, "Starting the document server waits for the container tools, which are not set up");
    }
    return body(progress);
  };
}

// Takes the user's answer at once, and keeps it in the settings file for the next start.
Result<json> remember_consent(provisioning::Provisioning& provisioning, const json& message) {
  const auto name = message.at("answer").get<std::string>();
  const auto consent = provisioning::consent_named(name);
  if (!consent || *consent == provisioning::InstallConsent::Unasked) {
    return diagnostics::logged_error("Unknown answer to installing the container tools: " + name);
  }
  provisioning.tracker.set_consent(*consent);
  const auto written = settings::write_setting(provisioning.settings_path, kInstallConsentSetting, name);
  if (!written.ok()) return diagnostics::logged_error("The answer could not be remembered: the settings file " + written.error());
  return json(nullptr);
}

// A started container is only the start: the server counts as ready once it answers.
provisioning::AfterAnswer until_ready(const Result<documents::DocumentServer>& server) {
  return [server](const provisioning::Progress& progress) -> Status {
    if (!server.ok()) return diagnostics::logged_error(server.error());
    return provisioning::wait_until_ready(progress, documents::health_address(server.value().base_url));
  };
}

// Whether a server found ready earlier still is; a server without a setting has nothing to check.
provisioning::HealthCheck health_now(const Result<documents::DocumentServer>& server) {
  return [server](const provisioning::Progress& progress) -> std::optional<std::string> {
    if (!server.ok()) return std::nullopt;
    return provisioning::health_problem(progress, documents::health_address(server.value().base_url));
  };
}

// Hands a document command its server and the HTTP client; the body answers once its request has ended. A
// request that failed may have met a server that stopped since it was found ready: the server is checked
// again, and the request answered as it was.
bridge::CommandHandler document_request(const Result<documents::DocumentServer>& server, net::HttpClient& http,
                                        provisioning::ProvisioningRuns& runs,
                                        void (*body)(const Result<documents::DocumentServer>&, net::HttpClient&,
                                                     const json&, std::stop_token, bridge::Answer)) {
  return bridge::answering_later(
      [server, &http, &runs, body](const json& message, std::stop_token stop, bridge::Answer answer) {
        body(server, http, message, stop, [&runs, server, stop, answer = std::move(answer)](Result<json> outcome) {
          if (!outcome.ok()) runs.recheck(health_now(server), until_ready(server), stop, [](const Result<json>&) {});
          answer(std::move(outcome));
        });
      });
}

}  // namespace

json storage_problem_detail(const secrets::StorageProblem& problem) {
  return {{"reason", problem.reason}, {"keptInFile", problem.kept_in_file}};
}

provisioning::InstallConsent remembered_install_consent(const settings::HostSettings& settings) {
  const auto stored = settings.get(kInstallConsentSetting);
  const auto consent = stored ? provisioning::consent_named(*stored) : std::nullopt;
  return consent.value_or(provisioning::InstallConsent::Unasked);
}

bridge::CommandTable app_commands(const settings::HostSettings& settings, const secrets::HostSecrets& secrets,
                                  HttpClients http, const std::filesystem::path& installed_executable,
                                  provisioning::Provisioning& provisioning, const bridge::PageEvents& events,
                                  update::InstalledUpdate& installed_update) {
  const auto document_server = documents::document_server(settings);
  const auto release_server = [&settings, &secrets] { return update::release_server(settings, secrets); };
  // The two provisioning commands run on a worker of their own, one run at a time in the order asked for (the
  // document server is started only after the toolchain installer has ended), and a repeated request joins
  // the run under way. Self-update has the serial lane, so the window goes on repainting meanwhile. The three
  // task commands only start their request on the pool (opening an upload's file may block), and are
  // answered from the HTTP client's thread.
  return {
      {"fetch_file", {{"fileExt", ArgumentKind::Text}}, RunsOn::TaskPool,
       document_request(document_server, http.documents, provisioning.runs, fetch_file)},
      {"upload_file", {{"filePath", ArgumentKind::Text}}, RunsOn::TaskPool,
       document_request(document_server, http.documents, provisioning.runs, upload_file)},
      {"fetch_latest", {}, RunsOn::TaskPool,
       bridge::answering_later([release_server, &releases = http.releases](const json& message, std::stop_token stop,
                                                                         bridge::Answer answer) {
         fetch_latest(release_server(), releases, message, std::move(stop), std::move(answer));
       })},
      {"my_custom_command", {}, RunsOn::MainThread,
       provisioning_run(provisioning.runs, provisioning::Command::Toolchain,
                        [install_script = homebrew_install_script(settings)](const provisioning::Progress& progress) {
                          return my_custom_command(install_script, progress);
                        })},
      {"run_onlyoffice_docker", {}, RunsOn::MainThread,
       provisioning_run(
           provisioning.runs, provisioning::Command::DocumentServer,
           unless_toolchain_held(provisioning.tracker, [&secrets](const provisioning::Progress& progress) {
             return run_onlyoffice_docker(secrets, progress);
           }),
           until_ready(document_server))},
      {"provisioning_cancel", {}, RunsOn::MainThread,
       answering([&runs = provisioning.runs](const json&, std::stop_token) -> Result<json> {
         runs.cancel();
         return json(nullptr);
       })},
      // The settings file is written and flushed to disk: not on the thread that draws the window.
      {"provisioning_consent", {{"answer", ArgumentKind::Text}}, RunsOn::TaskPool,
       answering([&provisioning](const json& message, std::stop_token) { return remember_consent(provisioning, message); })},
      {"provisioning_replace_container", {}, RunsOn::MainThread,
       provisioning_run(
           provisioning.runs, provisioning::Command::DocumentServer,
           [&secrets](const provisioning::Progress& progress) {
             return run_onlyoffice_docker(secrets, progress, ContainerInTheWay::Replace);
           },
           until_ready(document_server))},
      {"provisioning_check", {}, RunsOn::MainThread,
       bridge::answering_later([&runs = provisioning.runs, document_server](const json&, std::stop_token stop,
                                                                           bridge::Answer answer) {
         runs.recheck(health_now(document_server), until_ready(document_server), std::move(stop), std::move(answer));
       })},
      {"provisioning_status", {}, RunsOn::MainThread,
       answering([&tracker = provisioning.tracker](const json&, std::stop_token) -> Result<json> {
         return tracker.current();
       })},
      {"download_and_install_app", {}, RunsOn::SerialLane,
       answering([release_server, installed_executable, &events, &installed_update](const json& message,
                                                                                    std::stop_token stop) {
         return download_and_install_app(release_server(), installed_executable, events, installed_update, message,
                                         std::move(stop));
       })},
      // Reads the package manager's lists: not on the thread that draws the window.
      {"shell:installed_by", {}, RunsOn::TaskPool,
       answering([installed_executable](const json&, std::stop_token) -> Result<json> {
         return json(update::installation_keeper(installed_executable) == update::Keeper::PackageManager
                         ? "package_manager"
                         : "application");
       })},
      {"shell:app_version", {}, RunsOn::MainThread,
       answering([](const json&, std::stop_token) -> Result<json> { return json(std::string(app::kVersion)); })},
      {"shell:document_server_url", {}, RunsOn::MainThread,
       answering([document_server](const json&, std::stop_token) { return document_server_url(document_server); })},
      {"shell:update_rollback", {}, RunsOn::MainThread,
       answering([&installed_update](const json&, std::stop_token) -> Result<json> {
         const auto& note = installed_update.rollback_note();
         return note ? json(*note) : json(nullptr);
       })},
      {"shell:secret_storage_problem", {}, RunsOn::MainThread,
       answering([&secrets](const json&, std::stop_token) { return secret_storage_problem(secrets); })},
  };
}

}  // namespace tessary::commands
