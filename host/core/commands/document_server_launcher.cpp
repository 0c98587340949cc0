#include "commands/document_server_launcher.hpp"

#include "diagnostics/logged_error.hpp"
#include "log/log_file.hpp"
#include "process/program_runner.hpp"
#include "text/utf8.hpp"

namespace tessary::commands {
namespace {

using diagnostics::logged_error;
using log::log_to_file;
using process::Ended;
using process::Program;
using provisioning::Progress;
using process::StartFailure;

constexpr std::string_view kSecretSetting = "document_server_jwt_secret";
constexpr std::string_view kService = "ds:example";

// The user's words for the steps; the log keeps the lines each step begins with.
constexpr std::string_view kStartingLabel = "Starting the document server";
// Creating the container pulls its image the first time, which can take minutes.
constexpr std::string_view kDownloadingLabel = "Downloading the document server (this can take several minutes)";

// The application's own container carries this name: the engine keeps names unique, so there is never a
// second one, and the lookup finds ours and no one else's.
constexpr std::string_view kContainerName = "tessary-document-server";

// The secret reaches the container through docker's environment ("-e NAME" without a value makes docker
// take it from there): an argument would be readable by every local user in the process list.
Program run_step(const std::string& secret) {
  return {"docker",
          {"run", "-i", "-t", "-d", "-p", "80:80", "--restart=always",
           "-v", "/app/onlyoffice/DocumentServer/logs:/var/log/onlyoffice",
           "-v", "/app/onlyoffice/DocumentServer/data:/var/www/onlyoffice/Data",
           "-v", "/app/onlyoffice/DocumentServer/lib:/var/lib/onlyoffice",
           "-v", "/app/onlyoffice/DocumentServer/db:/var/lib/postgresql",
           "-e", "JWT_SECRET", "--name", std::string(kContainerName), "onlyoffice/documentserver"},
          {"JWT_SECRET=" + secret}};
}

// Our container, running or not; its identifier alone.
const Program kLookup{"docker", {"ps", "-aq", "--filter", "name=^" + std::string(kContainerName) + "$"}, {}};

// The step's outcome for the log: exit status and both outputs.
std::string describe(const Ended& ended) {
  const std::string status = ended.exit_code < 0 ? "ended by a signal" : std::to_string(ended.exit_code);
  return "exit status " + status + ", stdout: " + text::utf8_lossy(ended.standard_output) +
         ", stderr: " + text::utf8_lossy(ended.standard_error);
}

std::string trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// A step whose exit status does not matter: only a program that cannot start ends the command.
Result<Ended> run_lenient(const Progress& progress, const Program& program, std::string_view start_label) {
  auto outcome = progress.run(program);
  if (const auto* failure = std::get_if<StartFailure>(&outcome)) {
    return logged_error(std::string(start_label) + ": " + failure->description);
  }
  return std::get<Ended>(std::move(outcome));
}

// Starts our container when there is one (whether stopped or running already) and creates it only when
// there is none: an engine that could not be asked is taken as having none, and then refuses the creation
// as well. Both print the container's identifier.
Result<Ended> start_container(const Progress& progress, const std::string& secret) {
  progress.step("Looking for the document server container...", kStartingLabel);
  const auto found = run_lenient(progress, kLookup, "Failed to execute command");
  if (!found.ok()) return Error{found.error()};
  const std::string existing =
      found.value().success ? trimmed(text::utf8_lossy(found.value().standard_output)) : std::string();
  if (existing.empty()) {
    progress.step("Creating the document server container...", kDownloadingLabel, provisioning::StepKind::Install);
    return run_lenient(progress, run_step(secret), "Failed to execute command");
  }
  progress.step("Starting the existing container: " + existing, kStartingLabel);
  return run_lenient(progress, {"docker", {"start", existing}, {}}, "Failed to execute command");
}

}  // namespace

Result<nlohmann::json> run_onlyoffice_docker(const secrets::SecretSource& secrets, const provisioning::Progress& progress) {
  progress.step("Starting run_onlyoffice_docker...", kStartingLabel);
  const auto secret = secrets.require(kSecretSetting);
  if (!secret.ok()) return logged_error(secret.error());

  const auto started = start_container(progress, secret.value());
  if (!started.ok()) return Error{started.error()};
  const Ended& run = started.value();
  const std::string container_output = text::utf8_lossy(run.standard_output);
  log_to_file("Docker container output: " + container_output);
  // The service steps could only fail on a container that is not running.
  if (!run.success) return logged_error("Docker container failed to start: " + container_output);

  progress.step("Getting container ID...", kStartingLabel);
  const auto listed = run_lenient(progress, kLookup, "Failed to execute docker ps command");
  if (!listed.ok()) return Error{listed.error()};
  const std::string container = trimmed(text::utf8_lossy(listed.value().standard_output));
  log_to_file("Container ID: " + container);

  progress.step("Starting service: " + std::string(kService), kStartingLabel);
  const auto service = run_lenient(progress, {"docker", {"exec", container, "sudo", "supervisorctl", "start", std::string(kService)}, {}},
                                   "Failed to start service");
  if (!service.ok()) return Error{service.error()};
  log_to_file("Service start output: " + describe(service.value()));
  log_to_file("Service " + std::string(kService) + " started");

  progress.step("Setting autostart for container: " + container, kStartingLabel);
  const auto autostart = run_lenient(progress,
                                     {"docker",
                                      {"exec", container, "sudo", "sed", "s,autostart=false,autostart=true,", "-i",
                                       "/etc/supervisor/conf.d/ds-example.conf"},
                                      {}},
                                     "Failed to set autostart");
  if (!autostart.ok()) return Error{autostart.error()};
  log_to_file("Set autostart output: " + describe(autostart.value()));
  log_to_file("Autostart set to true");
  return nlohmann::json(container_output);
}

}  // namespace tessary::commands
