#pragma once
// What the user is shown of provisioning: the steps of the latest run of each provisioning command, the last
// output lines of the step in focus, and one status for the whole. Pure data and the rules that change it.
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

struct Step {
  std::string label;
  StepState state = StepState::Running;
  // Waiting for the document server to answer rather than installing or starting something.
  bool waiting = false;
};

enum class Phase { NeverRan, Running, Succeeded, Failed };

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

  CommandRun& run(Command command) { return command == Command::Toolchain ? toolchain : document_server; }
  const CommandRun& run(Command command) const {
    return command == Command::Toolchain ? toolchain : document_server;
  }
};

// A new run forgets the previous run's steps and output.
void begin_run(ProvisioningState& state, Command command);
// A run that had succeeded runs again from where it is (its server no longer answers): its steps stay.
void resume_run(ProvisioningState& state, Command command);
// The step before it ends as done.
void begin_step(ProvisioningState& state, Command command, std::string label, bool waiting);
// Keeps only the last kKeptOutputLines of the latest step.
void add_output_line(ProvisioningState& state, Command command, std::string line);
// error: the failure's text; the running step, if any, failed with it. Without: the running step is done.
void end_run(ProvisioningState& state, Command command, const std::optional<std::string>& error);

// The one status: a running command says installing (or starting while it waits for the server to answer); a
// document server started and answering says ready, even after an earlier failure of the toolchain; else the
// first failed command in running order says failed.
ProvisioningStatus overall_status(const ProvisioningState& state);

// The command whose steps and output the user is shown: the running one, else the first failed one.
std::optional<Command> in_focus(const ProvisioningState& state);

// {"status", "step" (the running step's label or null), "reason" and "command" (of a failure, else null),
// "retry" (of a failure: the command trying again starts with, else null), "replace" (of a failure caused by
// a foreign container: {"container", "image"}, else null), "steps": [{"command", "label", "state"}],
// "output": the focused command's last lines}.
nlohmann::json snapshot(const ProvisioningState& state);

}  // namespace tessary::provisioning
