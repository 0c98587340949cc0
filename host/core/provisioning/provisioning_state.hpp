#pragma once
// What the user is shown of provisioning: the steps of the latest run of each provisioning command, the last
// output lines of the step in focus, and one status for the whole. Pure data and the rules that change it.
#include <chrono>
#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::provisioning {

// In the order they run: the toolchain first, then the document server on it.
enum class Command { Toolchain, DocumentServer };
inline constexpr Command kCommands[] = {Command::Toolchain, Command::DocumentServer};

std::string_view command_name(Command command);

enum class StepState { Running, Done, Failed };

using Clock = std::chrono::steady_clock;

// The step the user sees while the host waits for the container engine and the document server to answer.
inline constexpr std::string_view kWaitingLabel = "Waiting for the document server to answer";

// Install: puts something new on the machine (a tool, the document server's image), the long first-time work.
// Waiting: for the document server to answer rather than installing or starting something.
enum class StepKind { Work, Install, Waiting };

struct Step {
  std::string label;
  StepState state = StepState::Running;
  StepKind kind = StepKind::Work;
  Clock::time_point began{};
};

// Held: the run ended without doing its work, because the user stopped it or has not agreed to an install.
enum class Phase { NeverRan, Running, Succeeded, Failed, Held };

// Something the toolchain would install, and where it comes from, as the user is asked about it.
struct InstallItem {
  std::string what;
  std::string from;
};

// The user's answer to installing the toolchain, remembered across starts.
enum class InstallConsent { Unasked, Install, NotNow };

std::string_view consent_name(InstallConsent consent);
// The answer a name stands for, or nothing for a text that names none.
std::optional<InstallConsent> consent_named(std::string_view name);

// A container of the application's name that is someone else's: it is left alone unless the user has it replaced.
struct ForeignContainer {
  std::string name;
  std::string image;
};

// The latest run of one command.
struct CommandRun {
  Phase phase = Phase::NeverRan;
  std::vector<Step> steps;
  // The last kKeptOutputLines output lines of the latest step's programs.
  std::deque<std::string> output;
  std::string error;  // the failure's text once the run failed
  // Of a failure: the earlier command whose tools or state it found missing, so trying again starts there.
  std::optional<Command> retry_from;
  // Of a failure: the container in the way, which the user may have replaced.
  std::optional<ForeignContainer> foreign_container;
};

inline constexpr std::size_t kKeptOutputLines = 50;

enum class ProvisioningStatus { NotSetUp, Installing, Starting, Ready, Failed };

std::string_view status_name(ProvisioningStatus status);

struct ProvisioningState {
  CommandRun toolchain;
  CommandRun document_server;
  InstallConsent consent = InstallConsent::Unasked;
  // What the toolchain found missing and did not install for want of the user's consent.
  std::vector<InstallItem> install_offer;

  CommandRun& run(Command command) { return command == Command::Toolchain ? toolchain : document_server; }
  const CommandRun& run(Command command) const {
    return command == Command::Toolchain ? toolchain : document_server;
  }
};

// A new run forgets the previous run's steps and output.
void begin_run(ProvisioningState& state, Command command);
// A run that had succeeded runs again from where it is (its server no longer answers): its steps stay, and it
// waits for the server again. The waiting step begins in the same change, so the status goes from ready
// straight to starting, never through installing.
void resume_run(ProvisioningState& state, Command command, Clock::time_point now = Clock::now());
// The step before it ends as done. A step under the label already running goes on as the same step, its
// output kept: several programs may make up what the user knows as one step.
void begin_step(ProvisioningState& state, Command command, std::string label, StepKind kind,
                Clock::time_point now = Clock::now());
// Keeps only the last kKeptOutputLines of the latest step.
void add_output_line(ProvisioningState& state, Command command, std::string line);
// error: the failure's text; the running step, if any, failed with it. Without: the running step is done.
// A run that has been held already stays held.
void end_run(ProvisioningState& state, Command command, const std::optional<std::string>& error);
// The run ends without its work done; its running step stops where it was. `offer`: what the toolchain would
// install once the user agrees.
void hold_run(ProvisioningState& state, Command command, std::vector<InstallItem> offer = {});

// The one status: a running command says installing (or starting while it waits for the server to answer); a
// document server started and answering says ready, even after an earlier failure of the toolchain; else the
// first failed command in running order says failed. Held runs say not set up.
ProvisioningStatus overall_status(const ProvisioningState& state);

// The command whose steps and output the user is shown: the running one, else the first failed one.
std::optional<Command> in_focus(const ProvisioningState& state);

// {"status", "step" (the running step's label or null), "step_ms" (how long it has run, or null), "installs"
// (whether it puts something new on the machine), "reason" and "command" (of a failure, else null), "retry"
// (of a failure: the command trying again starts with, else null), "replace" (of a failure caused by a
// foreign container: {"container", "image"}, else null), "steps": [{"command", "label", "state"}], "output":
// the focused command's last lines, "consent": the remembered answer, "install": [{"what", "from"}] the
// toolchain waits to install}.
nlohmann::json snapshot(const ProvisioningState& state, Clock::time_point now = Clock::now());

}  // namespace tessary::provisioning
