#include "commands/toolchain_installer.hpp"

#include <cstdlib>

#include "diagnostics/invoke_command.hpp"
#include "diagnostics/logged_error.hpp"
#include "digest/sha256.hpp"
#include "log/log_file.hpp"
#include "process/login_shell.hpp"
#include "process/program_runner.hpp"

namespace tessary::commands {
namespace {

using diagnostics::invoke_command;
using diagnostics::logged_error;
using log::log_to_file;
using process::Program;

struct Labels {
  std::string_view failure;  // the program ran and failed
  std::string_view start;    // the program could not be started
};

constexpr Labels kHomebrewLabels{"Homebrew installation failed", "Error installing Homebrew"};

// The user's words for the steps; the log keeps the lines each step begins with.
constexpr std::string_view kToolsLabel = "Installing the container tools";
constexpr std::string_view kEngineLabel = "Starting the container engine";

// A tool the package manager installs when it is missing.
struct BrewTool {
  std::string_view name;
  std::string_view present_line;
  std::string_view missing_line;
  Labels labels;
  std::string_view offered_as;  // what the user is asked to let install
  // On Linux the distribution's package follows when the package manager's leaves none.
  bool distribution_fallback = false;
};

constexpr BrewTool kBrewTools[] = {
    {"colima", "colima is already installed.", "Installing colima...",
     {"colima installation failed", "Error installing colima"},
     "colima, the container virtual machine (it downloads its system image when it first starts)"},
    {"docker", "docker is already installed.", "Installing docker...",
     {"docker installation failed", "Error installing docker"}, "docker, the container client"},
    {"docker-compose", "docker-compose is already installed.", "Installing docker compose...",
     {"docker compose installation failed", "Error installing docker compose"}, "docker-compose", true},
};

constexpr std::string_view kFromHomebrew = "the Homebrew package manager (brew install)";

bool on_linux() {
  const char* os = std::getenv("OS");
  return std::string_view(os != nullptr ? os : "unknown") == "linux";
}

// The programs of one call, each reported as it runs and all ended when the window closes.
class Steps {
 public:
  explicit Steps(const provisioning::Progress& progress) : progress_(progress) {}

  process::Outcome run(Program program) const { return progress_.run(program); }

  // Present when the program can be started at all; its exit status and output say nothing.
  bool present(std::string_view tool) const {
    return !std::holds_alternative<process::StartFailure>(run({std::string(tool), {}, {}}));
  }

  Status step(Program program, Labels labels) const {
    return invoke_command(run(std::move(program)), labels.failure, labels.start);
  }

  void begin(std::string_view log_line, std::string_view label = kToolsLabel) const { progress_.step(log_line, label); }
  void begin_install(std::string_view log_line) const {
    progress_.step(log_line, kToolsLabel, provisioning::StepKind::Install);
  }

  const std::stop_token& stop() const { return progress_.stop(); }

  // Nothing is installed before the user has agreed to it; until then the run is held with everything it would
  // install, so the user is asked once about the whole.
  Status may_install(const HomebrewInstallScript& install_script) const {
    if (progress_.consent() == provisioning::InstallConsent::Install) return Done{};
    std::vector<provisioning::InstallItem> offer;
    if (!present("brew")) {
      offer.push_back({"Homebrew, the package manager",
                       "its install script from " + (install_script.url.ok() ? install_script.url.value()
                                                                             : std::string("homebrew_install_script_url (not set)"))});
    }
    for (const auto& tool : kBrewTools) {
      if (!present(tool.name)) offer.push_back({std::string(tool.offered_as), std::string(kFromHomebrew)});
    }
    if (on_linux() && !present("docker-compose")) {
      offer.push_back({"docker-compose, should Homebrew's not start",
                       "the system's packages (sudo apt update, sudo apt install docker-compose), as administrator"});
    }
    return progress_.hold_for_consent(std::move(offer), "Installing the container tools waits for the user's consent");
  }

 private:
  const provisioning::Progress& progress_;
};

// The install script is fetched, checked against the configured digest, and only then run.
Status install_homebrew(const HomebrewInstallScript& install_script, const Steps& steps) {
  steps.begin_install("Installing Homebrew...");
  const std::string failed = std::string(kHomebrewLabels.failure) + ": ";
  const auto& [url, expected] = install_script;
  if (!url.ok()) return logged_error(failed + url.error());
  if (!expected.ok()) return logged_error(failed + expected.error());

  const auto fetched = steps.run({"curl", {"-fsSL", url.value()}, {}});
  if (auto status = invoke_command(fetched, kHomebrewLabels.failure, kHomebrewLabels.start); !status.ok()) {
    return status;
  }
  const std::string& script = std::get<process::Ended>(fetched).standard_output;
  const std::string digest = digest::sha256_hex(script);
  if (!digest::same_digest(digest, expected.value())) {
    return logged_error(failed + "the install script's SHA-256 digest " + digest +
                        " does not match homebrew_install_script_sha256");
  }
  return steps.step({"/bin/bash", {"-c", script}, {}}, kHomebrewLabels);
}

Status install_missing_tools(const HomebrewInstallScript& install_script, const Steps& steps) {
  if (!steps.present("brew")) {
    if (auto status = steps.may_install(install_script); !status.ok()) return status;
    if (auto status = install_homebrew(install_script, steps); !status.ok()) return status;
  }
  for (const auto& tool : kBrewTools) {
    if (steps.present(tool.name)) {
      steps.begin(tool.present_line);
      continue;
    }
    if (auto status = steps.may_install(install_script); !status.ok()) return status;
    steps.begin_install(tool.missing_line);
    if (auto status = steps.step({"brew", {"install", std::string(tool.name)}, {}}, tool.labels); !status.ok()) {
      return status;
    }
    // An install that reports success but leaves nothing to run has not installed the tool.
    if (tool.distribution_fallback && on_linux()) continue;
    const auto probe = steps.run({std::string(tool.name), {}, {}});
    if (const auto* absent = std::get_if<process::StartFailure>(&probe)) {
      return logged_error(std::string(tool.labels.failure) + ": brew install " + std::string(tool.name) +
                          " finished, but " + absent->description);
    }
  }
  return Done{};
}

// On Linux the distribution's package is installed as well when the package manager's is not found.
Status install_compose_from_apt(const HomebrewInstallScript& install_script, const Steps& steps) {
  if (!on_linux()) return Done{};
  if (steps.present("docker-compose")) {
    steps.begin("docker-compose is already installed.");
    return Done{};
  }
  if (auto status = steps.may_install(install_script); !status.ok()) return status;
  steps.begin_install("Installing docker-compose...");
  if (auto status = steps.step({"sudo", {"apt", "update"}, {}}, {"Apt update failed", "Error updating apt"});
      !status.ok()) {
    return status;
  }
  return steps.step({"sudo", {"apt", "install", "docker-compose", "-y"}, {}},
                    {"docker-compose installation failed", "Error installing docker-compose"});
}

Status start_engine(const Steps& steps) {
  steps.begin("Starting Docker...", kEngineLabel);
  if (auto status = steps.step({"colima", {"start"}, {}}, {"colima start failed", "Error starting colima"});
      !status.ok()) {
    return status;
  }
  return steps.step({"colima", {"status"}, {}},
                    {"Error starting Docker. please check colima logs for more details.", "Error checking colima status"});
}

}  // namespace

HomebrewInstallScript homebrew_install_script(const settings::HostSettings& settings) {
  return {settings.require("homebrew_install_script_url"), settings.require("homebrew_install_script_sha256")};
}

Result<nlohmann::json> my_custom_command(const HomebrewInstallScript& install_script,
                                         const provisioning::Progress& progress) {
  const Steps steps(progress);
  steps.begin("Starting my_custom_command...");
  // The package manager and what it installs are on the login shell's PATH, not on the one the host
  // inherited from the desktop; without it the old PATH is the best there is.
  if (auto imported = process::import_login_shell_path(steps.stop()); !imported.ok()) {
    log_to_file("Keeping the current PATH: " + imported.error());
  }
  if (auto status = install_missing_tools(install_script, steps); !status.ok()) return Error{status.error()};
  if (auto status = install_compose_from_apt(install_script, steps); !status.ok()) return Error{status.error()};
  if (auto status = start_engine(steps); !status.ok()) return Error{status.error()};
  log_to_file("Docker started successfully!");
  return nlohmann::json("[TENTATIVE NAME FOR FUNCTION] success");
}

}  // namespace tessary::commands
