/*
 * Runs my_custom_command from end to end against shell scripts that take the place of brew,
 * colima, docker, curl and sudo, and checks the answer, the log text and the recorded calls. A
 * test prepares a StandInTools folder by removing or replacing tools, then goes through run(),
 * which builds a fresh consent and progress record for each call. The search path and environment
 * variables belong to the whole process, so the tools object has to exist before the command runs.
 * Expected texts are compared word for word, labels included.
 */
#include "commands/toolchain_installer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "digest/sha256.hpp"
#include "provisioning_fixture.hpp"
#include "process/search_path.hpp"
#include "stand_in_tools.hpp"

namespace {

using tessary::settings::HostSettings;
using tessary::testing::StandInTools;
using Calls = std::vector<std::vector<std::string>>;

// Compared as a whole, so the brackets are part of the expected answer.
const std::string kSuccess = "[TENTATIVE NAME FOR FUNCTION] success";

using tessary::provisioning::InstallConsent;

// The answer's text or error text. Unless a test says otherwise, the user has agreed to installing.
std::string run(const HostSettings& settings = HostSettings({}), InstallConsent consent = InstallConsent::Install,
                nlohmann::json* state = nullptr) {
  // Made anew for each call, so neither consent nor recorded steps carry over when a test calls
  // run() twice; the tools, their log and the search path do.
  tessary::testing::RecordedProvisioning recorded;
  // Has to come before the command: with consent Unasked or NotNow, a missing tool ends the run
  // with an error instead of an install.
  recorded.tracker.set_consent(consent);
  const auto answer =
      tessary::commands::my_custom_command(tessary::commands::homebrew_install_script(settings), recorded.progress);
  // Taken before the answer is examined, so a refused or failed run hands over its state too.
  if (state != nullptr) *state = recorded.tracker.current();
  return answer.ok() ? answer.value().get<std::string>() : "error: " + answer.error();
}

// The stand-in brew installs a tool by writing a stand-in of that name that succeeds.
std::string brew_installing(const StandInTools& tools) {
  // The doubled backslashes leave \n for the shell's printf to turn into line breaks. For `brew
  // install colima` the script writes an executable file colima into the tools folder; for a bare
  // `brew` the condition is false and the script still exits 0. chmod is called by its full path
  // because the search path holds the tools folder alone. The folder stands in single quotes, so
  // its path must not contain one.
  return "if [ \"$1\" = install ]; then printf '#!/bin/sh\\nexit 0\\n' > '" + tools.folder().string() +
         "'/\"$2\"; /bin/chmod +x '" + tools.folder().string() + "'/\"$2\"; fi";
}

// A probe is a call with the tool's name and no arguments, which is why the first four entries
// have one element. The order matters, as the whole list is compared: all probes come before the
// engine is started, and the status check follows the start.
const Calls kProbesAndStart{{"brew"}, {"colima"}, {"docker"}, {"docker-compose"}, {"colima", "start"}, {"colima", "status"}};

TEST(MyCustomCommand, AllToolsPresentOnlyStartsAndChecksTheEngine) {
  StandInTools tools;
  // Tools called without arguments often print their usage and fail: they are present all the same.
  tools.install("brew", "[ $# -eq 0 ] && exit 1; exit 0");
  tools.install("docker", "echo usage >&2; exit 64");
  EXPECT_EQ(run(), kSuccess);
  EXPECT_EQ(tools.log(),
            "Starting my_custom_command...\n"
            "colima is already installed.\n"
            "docker is already installed.\n"
            "docker-compose is already installed.\n"
            "Starting Docker...\n"
            "Docker started successfully!\n");
  EXPECT_EQ(tools.calls(), kProbesAndStart);
  // A second call finds the same and does the same.
  EXPECT_EQ(run(), kSuccess);
  // The record of calls grows across runs: six calls each, so twelve after the second.
  EXPECT_EQ(tools.calls().size(), 2 * kProbesAndStart.size());
}

TEST(MyCustomCommand, ImportsTheLoginShellsPathForTheRestOfTheProcess) {
  StandInTools tools;
  // No tool can be found here, so the run below succeeds only if the login shell's PATH is taken
  // over before the first probe.
  tessary::process::set_search_path("/nonexistent");
  EXPECT_EQ(run(), kSuccess);
  EXPECT_EQ(tessary::process::search_path(), tools.folder().string());

  // A shell that cannot start, or whose profile never finishes, keeps the PATH there is.
  ::setenv("SHELL", "/nonexistent/shell", 1);
  // Still succeeds because the tools folder, imported by the first run, is the PATH that is kept.
  EXPECT_EQ(run(), kSuccess);
  EXPECT_NE(tools.log().find("Keeping the current PATH: cannot start the login shell /nonexistent/shell: "
                             "No such file or directory\n"),
            std::string::npos);
  EXPECT_EQ(tessary::process::search_path(), tools.folder().string());
}

// Each tool goes through four outcomes: installed, install fails, install reports success without
// a result, and brew vanishes. Each block builds its own tools, so calls and logs start empty.
TEST(MyCustomCommand, MissingToolIsInstalledWithItsOwnLabels) {
  struct Tool {
    std::string name, missing_line, failure_label, start_label;
  };
  // The labels are spelled out because they can't be derived from the name: the tool and the brew
  // argument are docker-compose, while these messages say "docker compose".
  for (const auto& tool : std::vector<Tool>{
           {"colima", "Installing colima...", "colima installation failed", "Error installing colima"},
           {"docker", "Installing docker...", "docker installation failed", "Error installing docker"},
           {"docker-compose", "Installing docker compose...", "docker compose installation failed",
            "Error installing docker compose"},
       }) {
    SCOPED_TRACE(tool.name);
    {
      StandInTools tools;
      tools.remove(tool.name);
      tools.install("brew", brew_installing(tools));
      EXPECT_EQ(run(), kSuccess);
      EXPECT_NE(tools.log().find(tool.missing_line + "\n"), std::string::npos);
      const auto calls = tools.calls();
      EXPECT_NE(std::find(calls.begin(), calls.end(), std::vector<std::string>{"brew", "install", tool.name}),
                calls.end());
      EXPECT_TRUE(tools.log().ends_with("Docker started successfully!\n"));
    }
    {
      StandInTools tools;
      tools.remove(tool.name);
      // Only the install fails; the bare probe falls through to exit 0. What brew writes to stderr
      // ends up behind the label, as in "colima installation failed: no bottle".
      tools.install("brew", "[ \"$1\" = install ] && { echo 'no bottle' >&2; exit 1; }; exit 0");
      const std::string error = tool.failure_label + ": no bottle";
      EXPECT_EQ(run(), "error: " + error);
      EXPECT_TRUE(tools.log().ends_with(error + "\n"));
      // The failed install is the last call, so no later tool is installed and the engine is not
      // started.
      EXPECT_EQ(tools.calls().back(), (std::vector<std::string>{"brew", "install", tool.name}));
    }
    {
      // brew says it installed the tool, and there is still none: the step fails instead of showing done.
      StandInTools tools;
      tools.remove(tool.name);
      tessary::testing::RecordedProvisioning recorded;
      recorded.tracker.set_consent(InstallConsent::Install);
      // The run is opened and closed by hand here, which run() doesn't do, because this block also
      // checks how the step is recorded after end_run receives the error.
      recorded.tracker.begin_run(tessary::provisioning::Command::Toolchain);
      const auto answer = tessary::commands::my_custom_command(
          tessary::commands::homebrew_install_script(HostSettings({})), recorded.progress);
      const std::string error = tool.failure_label + ": brew install " + tool.name + " finished, but " + tool.name +
                                " is not installed or not on PATH";
      ASSERT_FALSE(answer.ok());
      EXPECT_EQ(answer.error(), error);
      recorded.tracker.end_run(tessary::provisioning::Command::Toolchain, answer.error());
      const auto steps = recorded.tracker.current()["steps"];
      // An assertion that stops the test, since back() on an empty list would be undefined.
      ASSERT_FALSE(steps.empty());
      EXPECT_EQ(steps.back(), nlohmann::json({{"command", "my_custom_command"},
                                              {"label", "Installing the container tools"},
                                              {"state", "failed"}}));
    }
    {
      // brew answers the probe and is gone when the install starts.
      StandInTools tools;
      tools.remove(tool.name);
      // $0 is the script's own path, so the first call, the probe, deletes brew. The later install
      // then can't start at all, which gives the "Error installing ..." label rather than "...
      // installation failed".
      tools.install("brew", "/bin/rm \"$0\"");
      EXPECT_EQ(run(), "error: " + tool.start_label + ": brew is not installed or not on PATH");
    }
  }
}

TEST(MyCustomCommand, NothingIsInstalledBeforeTheUserAgreesAndTheQuestionListsEverything) {
  // The digest is never compared in this test, as the command stops for consent before it
  // downloads anything.
  const HostSettings settings({{"homebrew_install_script_url", "https://example.test/install.sh"},
                               {"homebrew_install_script_sha256", "00"}});
  const std::string waits = "error: Installing the container tools waits for the user's consent";
  // The question in the order asked. docker is absent because it is present in the case that uses
  // this list, and the last entry, the apt fallback, depends on OS being linux.
  const nlohmann::json everything = nlohmann::json::parse(R"json([
    {"what": "Homebrew, the package manager", "from": "its install script from https://example.test/install.sh"},
    {"what": "colima, the container virtual machine (it downloads its system image when it first starts)",
     "from": "the Homebrew package manager (brew install)"},
    {"what": "docker-compose", "from": "the Homebrew package manager (brew install)"},
    {"what": "docker-compose, should Homebrew's not start",
     "from": "the system's packages (sudo apt update, sudo apt install docker-compose), as administrator"}])json");
  struct Case {
    std::string label;
    InstallConsent consent;
    std::vector<std::string> missing;
    bool on_linux;
    nlohmann::json install;
  };
  for (const auto& [label, consent, missing, on_linux, install] : std::vector<Case>{
           {"unasked, one tool missing", InstallConsent::Unasked, {"docker"}, false,
            nlohmann::json::parse(R"json([{"what": "docker, the container client", "from": "the Homebrew package manager (brew install)"}])json")},
           {"not now, everything missing on Linux", InstallConsent::NotNow, {"brew", "colima", "docker-compose"}, true, everything},
       }) {
    SCOPED_TRACE(label);
    StandInTools tools;
    for (const auto& tool : missing) tools.remove(tool);
    if (on_linux) ::setenv("OS", "linux", 1);
    nlohmann::json state;
    EXPECT_EQ(run(settings, consent, &state), waits);
    EXPECT_EQ(state["status"], "not_set_up");
    // A probe has one element, while install, start and download calls carry arguments, so a size
    // of 1 rules them all out.
    EXPECT_EQ(state["install"], install);
    // Only probes ran: nothing was fetched, installed or started.
    for (const auto& call : tools.calls()) EXPECT_EQ(call.size(), 1u) << call.front();
  }
}

TEST(MyCustomCommand, PackageManagerInstallScriptRunsOnlyWithTheConfiguredDigest) {
  StandInTools probe;
  // The marker lies in a folder that outlives the tools of each case, so it can still be checked
  // after the run.
  const std::string marker = probe.file("script-ran").string();
  const std::string script = "echo ran > '" + marker + "'";
  const std::string digest = tessary::digest::sha256_hex(script);
  std::string upper = digest;
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string label;
    std::map<std::string, std::string, std::less<>> settings;
    std::string curl_body;
    std::string answer;
    bool script_runs;
  };
  const std::map<std::string, std::string, std::less<>> configured{
      {"homebrew_install_script_url", "https://install.example/script.sh"},
      {"homebrew_install_script_sha256", upper}};
  auto with_digest = configured;
  with_digest["homebrew_install_script_sha256"] = std::string(64, '0');
  // printf '%s' adds no line break, so the downloaded bytes are exactly those the digest was
  // computed from. The marker's single quotes survive inside the double quotes.
  for (const auto& [label, settings, curl_body, answer, script_runs] : std::vector<Case>{
           {"digest matches, any letter case", configured, "printf '%s' \"" + script + "\"", kSuccess, true},
           {"digest differs", with_digest, "printf '%s' \"" + script + "\"",
            "error: Homebrew installation failed: the install script's SHA-256 digest " + digest +
                " does not match homebrew_install_script_sha256",
            false},
           {"address not configured", {{"homebrew_install_script_sha256", digest}}, "exit 0",
            "error: Homebrew installation failed: " + tessary::settings::missing_setting("homebrew_install_script_url"), false},
           {"digest not configured", {{"homebrew_install_script_url", "https://install.example/script.sh"}}, "exit 0",
            "error: Homebrew installation failed: " + tessary::settings::missing_setting("homebrew_install_script_sha256"), false},
           {"download fails", configured, "echo 'curl: (22) 404' >&2; exit 22",
            "error: Homebrew installation failed: curl: (22) 404", false},
       }) {
    SCOPED_TRACE(label);
    // The cases share one marker; without this, the file left by the first case would make the
    // later ones look as if their script had run.
    std::filesystem::remove(marker);
    StandInTools tools;
    tools.remove("brew");
    tools.install("curl", curl_body);
    EXPECT_EQ(run(HostSettings(settings)), answer);
    EXPECT_EQ(std::filesystem::exists(marker), script_runs);
    const auto calls = tools.calls();
    // Only cases with both settings get as far as the download. A missing brew records no call, so
    // curl is the first one.
    if (settings.size() == 2) {
      EXPECT_EQ(calls.at(0), (std::vector<std::string>{"curl", "-fsSL", "https://install.example/script.sh"}));
    }
    // A successful run ends with `colima status`; a failed one ends with curl or has no calls,
    // which is why emptiness is tested before back().
    EXPECT_EQ(!calls.empty() && calls.back().front() == "colima", script_runs);  // a failure ends the command there
    EXPECT_NE(tools.log().find("Installing Homebrew...\n"), std::string::npos);
    if (!script_runs) {
      // Drops the seven characters of "error: ", which run() adds and the log doesn't contain.
      EXPECT_NE(tools.log().find(answer.substr(7)), std::string::npos);
    }
  }
  {
    StandInTools tools;
    tools.remove("brew");
    tools.remove("curl");
    EXPECT_EQ(run(HostSettings(configured)), "error: Error installing Homebrew: curl is not installed or not on PATH");
  }
  {
    StandInTools tools;
    tools.remove("brew");
    const std::string failing = "echo 'needs a newer system' >&2; exit 1";
    tools.install("curl", "printf '%s' \"" + failing + "\"");
    auto settings = configured;
    // The digest matches this failing script, so it passes the check and the error comes from
    // running it.
    settings["homebrew_install_script_sha256"] = tessary::digest::sha256_hex(failing);
    EXPECT_EQ(run(HostSettings(settings)), "error: Homebrew installation failed: needs a newer system");
  }
}

TEST(MyCustomCommand, DistributionPackageOnlyWhenOsIsLowerCaseLinux) {
  const Calls apt{{"sudo", "apt", "update"}, {"sudo", "apt", "install", "docker-compose", "-y"}};
  const std::string compose_absent =
      "docker compose installation failed: brew install docker-compose finished, but docker-compose is not installed or not on PATH";
  struct Case {
    std::optional<std::string> os;
    bool compose_after_brew;  // brew's docker-compose is found afterwards
    std::string sudo_body;
    std::string answer;
    Calls sudo_calls;
  };
  // In sudo_body, $2 is the apt subcommand: for `sudo apt update`, $1 is apt and $2 is update. A
  // failed update leaves only apt[0] recorded, so the install is not tried after it.
  for (const auto& [os, compose_after_brew, sudo_body, answer, sudo_calls] : std::vector<Case>{
           // Elsewhere an install that leaves no docker-compose fails: nothing else would bring it.
           {std::nullopt, false, "exit 0", "error: " + compose_absent, {}},
           {"Linux", false, "exit 0", "error: " + compose_absent, {}},
           {"linux", true, "exit 0", kSuccess, {}},
           {"linux", false, "exit 0", kSuccess, apt},
           {"linux", false, "[ \"$2\" = update ] && { echo 'no lists' >&2; exit 100; }; exit 0",
            "error: Apt update failed: no lists", {apt[0]}},
           {"linux", false, "[ \"$2\" = install ] && { echo 'a password is required' >&2; exit 1; }; exit 0",
            "error: docker-compose installation failed: a password is required", apt},
       }) {
    SCOPED_TRACE(os.value_or("(unset)") + (compose_after_brew ? " compose found" : " compose missing"));
    StandInTools tools;
    if (os) ::setenv("OS", os->c_str(), 1);
    tools.remove("docker-compose");
    // Plain "exit 0" makes brew report success without creating docker-compose, the situation the
    // apt fallback exists for.
    tools.install("brew", compose_after_brew ? brew_installing(tools) : "exit 0");
    tools.install("sudo", sudo_body);
    EXPECT_EQ(run(), answer);
    Calls found;
    for (const auto& call : tools.calls()) {
      if (call.front() == "sudo") found.push_back(call);
    }
    EXPECT_EQ(found, sudo_calls);
    const bool apt_branch = os == "linux";
    const std::string second_probe = compose_after_brew ? "docker-compose is already installed.\n" : "Installing docker-compose...\n";
    // Both texts have the hyphen and belong to the second look for docker-compose, made only with
    // OS set to linux. The first install message, "Installing docker compose...", has a space and
    // so can't match by accident.
    EXPECT_EQ(tools.log().find(second_probe) != std::string::npos, apt_branch);
  }
  StandInTools tools;
  ::setenv("OS", "linux", 1);
  tools.remove("docker-compose");
  tools.remove("sudo");
  EXPECT_EQ(run(), "error: Error updating apt: sudo is not installed or not on PATH");
}

TEST(MyCustomCommand, EngineStartAndCheckFailures) {
  struct Case {
    std::string colima_body, answer;
  };
  // The cases show where the reason comes from: stderr, else stdout, as with the FATA line, else a
  // sentence with the exit status. The bare probe exits 0 in each, so colima counts as present and
  // only start or status fails.
  for (const auto& [colima_body, answer] : std::vector<Case>{
           {"[ \"$1\" = start ] && { echo 'vm failed' >&2; exit 1; }; exit 0", "error: colima start failed: vm failed"},
           {"[ \"$1\" = start ] && { echo 'FATA[0001] no vm' ; exit 1; }; exit 0", "error: colima start failed: FATA[0001] no vm"},
           {"[ \"$1\" = start ] && exit 1; exit 0", "error: colima start failed: it exited with status 1 and printed nothing"},
           {"[ \"$1\" = status ] && { echo 'not running' >&2; exit 1; }; exit 0",
            "error: Error starting Docker. please check colima logs for more details.: not running"},
       }) {
    StandInTools tools;
    tools.install("colima", colima_body);
    EXPECT_EQ(run(), answer);
    EXPECT_EQ(tools.log().find("Docker started successfully!"), std::string::npos);
  }
}

}  // namespace
