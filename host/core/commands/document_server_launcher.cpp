#include "commands/document_server_launcher.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "diagnostics/logged_error.hpp"
#include "diagnostics/program_message.hpp"
#include "log/log_file.hpp"
#include "process/program_runner.hpp"
#include "text/utf8.hpp"

namespace tessary::commands {
namespace {

using diagnostics::logged_error;
using diagnostics::program_message;
using diagnostics::trimmed;
using log::log_to_file;
using process::Ended;
using process::Program;
using provisioning::Progress;
using process::StartFailure;

constexpr std::string_view kSecretSetting = "document_server_jwt_secret";
constexpr std::string_view kService = "ds:example";
constexpr std::string_view kImage = "onlyoffice/documentserver";

// The user's words for the steps; the log keeps the lines each step begins with.
constexpr std::string_view kStartingLabel = "Starting the document server";
// Creating the container pulls its image the first time, which can take minutes.
constexpr std::string_view kDownloadingLabel = "Downloading the document server (this can take several minutes)";

// The application's own container carries this name (the engine keeps names unique) and this label, and runs
// kImage: a container of the name without both was made by someone else, and is never started or used.
constexpr std::string_view kContainerName = "tessary-document-server";
constexpr std::string_view kLabelKey = "app.tessary.container";
constexpr std::string_view kLabelValue = "document-server";

// The secret reaches the container through docker's environment ("-e NAME" without a value makes docker
// take it from there): an argument would be readable by every local user in the process list.
Program run_step(const std::string& secret) {
  return {"docker",
          {"run", "-i", "-t", "-d", "-p", "80:80", "--restart=always",
           "-v", "/app/onlyoffice/DocumentServer/logs:/var/log/onlyoffice",
           "-v", "/app/onlyoffice/DocumentServer/data:/var/www/onlyoffice/Data",
           "-v", "/app/onlyoffice/DocumentServer/lib:/var/lib/onlyoffice",
           "-v", "/app/onlyoffice/DocumentServer/db:/var/lib/postgresql",
           "-e", "JWT_SECRET", "--name", std::string(kContainerName),
           "--label", std::string(kLabelKey) + "=" + std::string(kLabelValue), std::string(kImage)},
          {"JWT_SECRET=" + secret}};
}

// The container of our name, running or not: its identifier, image and our label's value, on one line
// (neither identifiers nor image references hold spaces; the label comes last, it may).
const Program kLookup{"docker",
                      {"inspect", "--type", "container", "--format",
                       "{{.Id}} {{.Config.Image}} {{index .Config.Labels \"" + std::string(kLabelKey) + "\"}}",
                       std::string(kContainerName)},
                      {}};

struct Found {
  std::string id;
  std::string image;
  bool ours = false;
};

// docker's lookup answer; nothing when there is no container of the name. An engine that could not be asked
// is taken as having none, and then refuses the creation as well, saying why.
std::optional<Found> read_lookup(const Ended& ended) {
  if (!ended.success) return std::nullopt;
  const std::string text = trimmed(text::utf8_lossy(ended.standard_output));
  std::string_view rest = text;
  // The first word of what is left, which then starts after it.
  const auto take_word = [&rest] {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return std::string(word);
  };
  Found found{take_word(), take_word()};
  if (found.id.empty()) return std::nullopt;
  found.ours = found.image == kImage && trimmed(rest) == kLabelValue;
  return found;
}

// The step's outcome for the log: exit status and both outputs.
std::string describe(const Ended& ended) {
  const std::string status = ended.exit_code < 0 ? "ended by a signal" : std::to_string(ended.exit_code);
  return "exit status " + status + ", stdout: " + text::utf8_lossy(ended.standard_output) +
         ", stderr: " + text::utf8_lossy(ended.standard_error);
}

// A docker step: only a docker that cannot be started ends the command here; then the toolchain must be
// installed again before the document server can be, so trying again starts there.
Result<Ended> run_docker(const Progress& progress, const Program& program, std::string_view start_label) {
  auto outcome = progress.run(program);
  if (const auto* failure = std::get_if<StartFailure>(&outcome)) {
    progress.needs_first(provisioning::Command::Toolchain);
    return logged_error(std::string(start_label) + ": " + failure->description);
  }
  return std::get<Ended>(std::move(outcome));
}

// A docker step that must succeed: its failure, with what docker said, fails the command.
Result<Ended> run_required(const Progress& progress, const Program& program, std::string_view label) {
  auto ended = run_docker(progress, program, label);
  if (ended.ok() && !ended.value().success) return logged_error(std::string(label) + ": " + program_message(ended.value()));
  return ended;
}

std::string foreign_description(const Found& found) {
  return "the container " + std::string(kContainerName) + " (image " + (found.image.empty() ? "unknown" : found.image) +
         ")";
}

// Starts our container when there is one (whether stopped or running already) and creates it only when
// there is none. A foreign container of our name is left alone, unless `replacing`: then it is removed first.
Result<Ended> start_container(const Progress& progress, const std::string& secret, ContainerInTheWay replacing) {
  progress.step("Looking for the document server container...", kStartingLabel);
  const auto looked = run_docker(progress, kLookup, "Failed to execute command");
  if (!looked.ok()) return Error{looked.error()};
  auto found = read_lookup(looked.value());
  if (found && !found->ours) {
    if (replacing == ContainerInTheWay::Keep) {
      progress.found_foreign_container({std::string(kContainerName), found->image});
      return logged_error("Found " + foreign_description(*found) +
                          ", which is not the application's own (it lacks the application's label or runs another "
                          "image); it was not started or used. \"Replace it\" removes it and creates the application's own");
    }
    progress.step("Removing " + foreign_description(*found) + "...", kStartingLabel);
    const auto removed = run_required(progress, {"docker", {"rm", "--force", found->id}, {}},
                                      "Failed to remove " + foreign_description(*found));
    if (!removed.ok()) return Error{removed.error()};
    found.reset();
  }
  if (!found) {
    progress.step("Creating the document server container...", kDownloadingLabel, provisioning::StepKind::Install);
    return run_docker(progress, run_step(secret), "Failed to execute command");
  }
  progress.step("Starting the existing container: " + found->id, kStartingLabel);
  return run_docker(progress, {"docker", {"start", found->id}, {}}, "Failed to execute command");
}

}  // namespace

Result<nlohmann::json> run_onlyoffice_docker(const secrets::SecretSource& secrets, const provisioning::Progress& progress,
                                             ContainerInTheWay in_the_way) {
  progress.step("Starting run_onlyoffice_docker...", kStartingLabel);
  const auto secret = secrets.require(kSecretSetting);
  if (!secret.ok()) return logged_error(secret.error());

  const auto started = start_container(progress, secret.value(), in_the_way);
  if (!started.ok()) return Error{started.error()};
  const Ended& run = started.value();
  const std::string container_output = text::utf8_lossy(run.standard_output);
  log_to_file("Docker container output: " + container_output);
  // The service steps could only fail on a container that is not running.
  if (!run.success) return logged_error("Docker container failed to start: " + program_message(run));

  progress.step("Getting container ID...", kStartingLabel);
  const auto listed = run_docker(progress, kLookup, "Failed to execute docker ps command");
  if (!listed.ok()) return Error{listed.error()};
  const auto found = read_lookup(listed.value());
  if (found && !found->ours) {
    return logged_error("Failed to execute docker ps command: " + foreign_description(*found) +
                        " took the place of the one just started");
  }
  // The engine names the container it created or started; an engine that cannot be asked leaves that name.
  const std::string container = found ? found->id : trimmed(container_output);
  log_to_file("Container ID: " + container);

  progress.step("Starting service: " + std::string(kService), kStartingLabel);
  const Program service{"docker", {"exec", container, "sudo", "supervisorctl", "start", std::string(kService)}, {}};
  const auto serviced = run_docker(progress, service, "Failed to start service");
  if (!serviced.ok()) return Error{serviced.error()};
  log_to_file("Service start output: " + describe(serviced.value()));
  if (!serviced.value().success) return logged_error("Failed to start service: " + program_message(serviced.value()));
  log_to_file("Service " + std::string(kService) + " started");

  progress.step("Setting autostart for container: " + container, kStartingLabel);
  const Program autostart{"docker",
                          {"exec", container, "sudo", "sed", "s,autostart=false,autostart=true,", "-i",
                           "/etc/supervisor/conf.d/ds-example.conf"},
                          {}};
  const auto set = run_docker(progress, autostart, "Failed to set autostart");
  if (!set.ok()) return Error{set.error()};
  log_to_file("Set autostart output: " + describe(set.value()));
  if (!set.value().success) return logged_error("Failed to set autostart: " + program_message(set.value()));
  log_to_file("Autostart set to true");
  return nlohmann::json(container_output);
}

}  // namespace tessary::commands
