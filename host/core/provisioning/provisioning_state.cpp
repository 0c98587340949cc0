/*
 * Changes the state of the two commands' runs and derives from it what the user is shown. A run
 * goes from begin_run through its steps and their output to end_run or hold_run, and resume_run
 * reopens one that had succeeded. The overall status and the focus are not stored but worked out
 * from the phases at each call, and snapshot puts them into JSON. Nothing here locks, so callers
 * sharing a state between threads must serialize their calls.
 */
#include "provisioning/provisioning_state.hpp"

namespace tessary::provisioning {
namespace {

// Step* or const Step*, as the run is.
template <typename Run>
auto* running_step(Run& run) {
  // A typed null, because both returns must deduce the same pointer type and a bare nullptr would
  // not.
  decltype(&run.steps.back()) none = nullptr;
  // Looking at the last step is enough: begin_step closes the running one before it appends
  // another.
  if (run.steps.empty() || run.steps.back().state != StepState::Running) return none;
  return &run.steps.back();
}

std::string_view step_state_name(StepState state) {
  switch (state) {
    case StepState::Running: return "running";
    case StepState::Done: return "done";
    case StepState::Failed: return "failed";
  }
  return "running";
}

std::optional<Command> running_command(const ProvisioningState& state) {
  for (const Command command : kCommands) {
    if (state.run(command).phase == Phase::Running) return command;
  }
  return std::nullopt;
}

}  // namespace

std::string_view command_name(Command command) {
  return command == Command::Toolchain ? "my_custom_command" : "run_onlyoffice_docker";
}

std::string_view consent_name(InstallConsent consent) {
  switch (consent) {
    case InstallConsent::Unasked: return "unasked";
    case InstallConsent::Install: return "install";
    case InstallConsent::NotNow: return "not_now";
  }
  return "unasked";
}

// Compares with what consent_name writes, so that the two directions cannot drift apart. An
// unknown text gives nothing rather than Unasked, leaving the fallback to the caller.
std::optional<InstallConsent> consent_named(std::string_view name) {
  for (const auto consent : {InstallConsent::Unasked, InstallConsent::Install, InstallConsent::NotNow}) {
    if (consent_name(consent) == name) return consent;
  }
  return std::nullopt;
}

std::string_view status_name(ProvisioningStatus status) {
  switch (status) {
    case ProvisioningStatus::NotSetUp: return "not_set_up";
    case ProvisioningStatus::Installing: return "installing";
    case ProvisioningStatus::Starting: return "starting";
    case ProvisioningStatus::Ready: return "ready";
    case ProvisioningStatus::Failed: return "failed";
  }
  return "not_set_up";
}

void begin_run(ProvisioningState& state, Command command) {
  CommandRun fresh;
  fresh.phase = Phase::Running;
  // Replacing the whole run also drops the old error, retry_from and foreign container, which
  // would otherwise be shown with a later failure.
  state.run(command) = std::move(fresh);
  // The offer came from an earlier toolchain run, and this one finds out anew what is missing. A
  // document server run leaves it standing.
  if (command == Command::Toolchain) state.install_offer.clear();
}

void resume_run(ProvisioningState& state, Command command, Clock::time_point now) {
  CommandRun& run = state.run(command);
  run.phase = Phase::Running;
  run.error.clear();
  run.retry_from.reset();
  run.foreign_container.reset();
  // The earlier steps are done by now, so this appends a new step even if the last one had the
  // same label.
  begin_step(state, command, std::string(kWaitingLabel), StepKind::Waiting, now);
}

void begin_step(ProvisioningState& state, Command command, std::string label, StepKind kind, Clock::time_point now) {
  CommandRun& run = state.run(command);
  if (Step* step = running_step(run)) {
    // Returning here also keeps the step's start time, so its step_ms counts across all its
    // programs. The same label with another kind is a new step.
    if (step->label == label && step->kind == kind) return;
    step->state = StepState::Done;
  }
  run.steps.push_back({std::move(label), StepState::Running, kind, now});
  run.output.clear();
}

void add_output_line(ProvisioningState& state, Command command, std::string line) {
  auto& output = state.run(command).output;
  output.push_back(std::move(line));
  while (output.size() > kKeptOutputLines) output.pop_front();
}

void end_run(ProvisioningState& state, Command command, const std::optional<std::string>& error) {
  CommandRun& run = state.run(command);
  // A body that holds its run for consent still returns an error, which arrives here afterwards
  // and must not make the run a failed one.
  if (run.phase == Phase::Held) return;
  if (Step* step = running_step(run)) step->state = error ? StepState::Failed : StepState::Done;
  run.phase = error ? Phase::Failed : Phase::Succeeded;
  run.error = error.value_or("");
}

void hold_run(ProvisioningState& state, Command command, std::vector<InstallItem> offer) {
  CommandRun& run = state.run(command);
  // A step that never finished is no step done: it goes, and a new run starts it afresh.
  if (running_step(run) != nullptr) run.steps.pop_back();
  run.phase = Phase::Held;
  run.error.clear();
  // Only the toolchain has an offer to make. Holding it without one, as a cancel does, empties the
  // list.
  if (command == Command::Toolchain) state.install_offer = std::move(offer);
}

ProvisioningStatus overall_status(const ProvisioningState& state) {
  // Running is tested first, so a toolchain run started again while the document server's phase is
  // still Succeeded says installing, not ready.
  if (const auto command = running_command(state)) {
    const Step* step = running_step(state.run(*command));
    // Between begin_run and the first step there is no running step, which counts as installing.
    return step != nullptr && step->kind == StepKind::Waiting ? ProvisioningStatus::Starting : ProvisioningStatus::Installing;
  }
  if (state.document_server.phase == Phase::Succeeded) return ProvisioningStatus::Ready;
  for (const Command command : kCommands) {
    if (state.run(command).phase == Phase::Failed) return ProvisioningStatus::Failed;
  }
  return ProvisioningStatus::NotSetUp;
}

std::optional<Command> in_focus(const ProvisioningState& state) {
  if (const auto command = running_command(state)) return command;
  // Asks for the status rather than for a failed phase: with the toolchain failed but the document
  // server succeeded the status is ready, and the old failure must not come into focus.
  if (overall_status(state) != ProvisioningStatus::Failed) return std::nullopt;
  for (const Command command : kCommands) {
    if (state.run(command).phase == Phase::Failed) return command;
  }
  return std::nullopt;
}

nlohmann::json snapshot(const ProvisioningState& state, Clock::time_point now) {
  nlohmann::json steps = nlohmann::json::array();
  for (const Command command : kCommands) {
    for (const Step& step : state.run(command).steps) {
      steps.push_back({{"command", command_name(command)}, {"label", step.label}, {"state", step_state_name(step.state)}});
    }
  }
  const ProvisioningStatus status = overall_status(state);
  const auto focus = in_focus(state);
  const CommandRun* focused = focus ? &state.run(*focus) : nullptr;
  // Null for a failed run too, since end_run has closed its step; "step" and "step_ms" are then
  // null while "output" still has the last lines.
  const Step* running = focused != nullptr ? running_step(*focused) : nullptr;
  const bool failed = status == ProvisioningStatus::Failed && focused != nullptr;
  nlohmann::json install = nlohmann::json::array();
  for (const auto& [what, from] : state.install_offer) install.push_back({{"what", what}, {"from", from}});
  nlohmann::json retry = nullptr, replace = nullptr;
  // A held run may still carry retry_from or a foreign container, but these are shown for a
  // failure alone.
  if (failed) {
    // If the document server failed and noted the toolchain as missing, "command" names the
    // document server and "retry" the toolchain; without such a note both name the same command.
    retry = command_name(focused->retry_from.value_or(*focus));
    if (const auto& foreign = focused->foreign_container) {
      replace = {{"container", foreign->name}, {"image", foreign->image}};
    }
  }
  return {
      {"status", status_name(status)},
      {"step", running != nullptr ? nlohmann::json(running->label) : nlohmann::json(nullptr)},
      {"step_ms", running != nullptr
                      ? nlohmann::json(std::chrono::duration_cast<std::chrono::milliseconds>(now - running->began).count())
                      : nlohmann::json(nullptr)},
      {"installs", running != nullptr && running->kind == StepKind::Install},
      {"reason", failed ? nlohmann::json(focused->error) : nlohmann::json(nullptr)},
      {"command", failed ? nlohmann::json(command_name(*focus)) : nlohmann::json(nullptr)},
      {"retry", std::move(retry)},
      {"replace", std::move(replace)},
      {"steps", std::move(steps)},
      {"output", focused != nullptr ? nlohmann::json(focused->output) : nlohmann::json::array()},
      {"consent", consent_name(state.consent)},
      {"install", std::move(install)},
  };
}

}  // namespace tessary::provisioning
