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
using process::Outcome;
using process::Program;
using process::StartFailure;

constexpr std::string_view kSecretSetting = "document_server_jwt_secret";
constexpr std::string_view kService = "ds:example";

// The secret reaches the container through docker's environment ("-e NAME" without a value makes docker
// take it from there): an argument would be readable by every local user in the process list.
Program run_step(const std::string& secret) {
  return {"docker",
          {"run", "-i", "-t", "-d", "-p", "80:80", "--restart=always",
           "-v", "/app/onlyoffice/DocumentServer/logs:/var/log/onlyoffice",
           "-v", "/app/onlyoffice/DocumentServer/data:/var/www/onlyoffice/Data",
           "-v", "/app/onlyoffice/DocumentServer/lib:/var/lib/onlyoffice",
           "-v", "/app/onlyoffice/DocumentServer/db:/var/lib/postgresql",
           "-e", "JWT_SECRET", "onlyoffice/documentserver"},
          {"JWT_SECRET=" + secret}};
}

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
Result<Ended> run_lenient(const Program& program, std::string_view start_label, const std::stop_token& stop) {
  auto outcome = process::run_program(program, process::Output::Capture, {stop, std::nullopt});
  if (const auto* failure = std::get_if<StartFailure>(&outcome)) {
    return logged_error(std::string(start_label) + ": " + failure->description);
  }
  return std::get<Ended>(std::move(outcome));
}

}  // namespace

Result<nlohmann::json> run_onlyoffice_docker(const secrets::SecretSource& secrets, const nlohmann::json& /*message*/,
    std::stop_token stop) {
  log_to_file("Starting run_onlyoffice_docker...");
  const auto secret = secrets.require(kSecretSetting);
  if (!secret.ok()) return logged_error(secret.error());

  const auto started = run_lenient(run_step(secret.value()), "Failed to execute command", stop);
  if (!started.ok()) return Error{started.error()};
  const Ended& run = started.value();
  const std::string container_output = text::utf8_lossy(run.standard_output);
  log_to_file("Docker container output: " + container_output);

  log_to_file("Getting container ID...");
  const auto listed = run_lenient({"docker", {"ps", "-aqf", "expose=80/tcp"}, {}}, "Failed to execute docker ps command", stop);
  if (!listed.ok()) return Error{listed.error()};
  // Every container a call has left behind is listed: several lines stay one argument, which docker refuses.
  const std::string container = trimmed(text::utf8_lossy(listed.value().standard_output));
  log_to_file("Container ID: " + container);

  log_to_file("Starting service: " + std::string(kService));
  const auto service = run_lenient({"docker", {"exec", container, "sudo", "supervisorctl", "start", std::string(kService)}, {}},
                                   "Failed to start service", stop);
  if (!service.ok()) return Error{service.error()};
  log_to_file("Service start output: " + describe(service.value()));
  log_to_file("Service " + std::string(kService) + " started");

  log_to_file("Setting autostart for container: " + container);
  const auto autostart = run_lenient({"docker",
                                      {"exec", container, "sudo", "sed", "s,autostart=false,autostart=true,", "-i",
                                       "/etc/supervisor/conf.d/ds-example.conf"},
                                      {}},
                                     "Failed to set autostart", stop);
  if (!autostart.ok()) return Error{autostart.error()};
  log_to_file("Set autostart output: " + describe(autostart.value()));
  log_to_file("Autostart set to true");

  if (!run.success) return logged_error("Docker container failed to start: " + container_output);
  return nlohmann::json(container_output);
}

}  // namespace tessary::commands
