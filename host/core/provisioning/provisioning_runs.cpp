#include "provisioning/provisioning_runs.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace tessary::provisioning {

namespace {

constexpr std::string_view kCancelled = "Cancelled: setting up the document server was stopped";

}  // namespace

struct ProvisioningRuns::Run {
  std::optional<Result<nlohmann::json>> answer;
  std::vector<bridge::Answer> waiting;
  // Requested by Cancel, and by the application closing.
  std::stop_source stop;
};

void ProvisioningRuns::request(Command command, RunBody body, AfterAnswer after, std::stop_token stop,
                               bridge::Answer answer) {
  std::unique_lock lock(mutex_);
  auto& open = open_[static_cast<std::size_t>(command)];
  // A run that is being stopped is not joined: the request starts a new one after it.
  if (open != nullptr && !open->stop.stop_requested()) {
    if (!open->answer) {
      open->waiting.push_back(std::move(answer));
      return;
    }
    const auto known = *open->answer;
    lock.unlock();
    answer(known);
    return;
  }
  open = std::make_shared<Run>();
  open->waiting.push_back(std::move(answer));
  worker_.post([this, command, run = open, body = std::move(body), after = std::move(after), stop = std::move(stop)] {
    execute(command, run, body, after, stop);
  });
}

void ProvisioningRuns::forget(Command command, const std::shared_ptr<Run>& run) {
  auto& open = open_[static_cast<std::size_t>(command)];
  if (open == run) open.reset();
}

void ProvisioningRuns::cancel() {
  const std::lock_guard lock(mutex_);
  for (const auto& run : open_) {
    if (run != nullptr) run->stop.request_stop();
  }
}

bool ProvisioningRuns::was_cancelled(const Run& run, const std::stop_token& closing) {
  // Stopped, but not by closing: the user cancelled, and the run counts as never done.
  return run.stop.stop_requested() && !closing.stop_requested();
}

void ProvisioningRuns::end_run(Command command, const Run& run, const std::stop_token& closing,
                               const std::optional<std::string>& error) {
  // The state says how the run ended; a cancelled one is held whatever its programs made of being stopped.
  if (was_cancelled(run, closing)) tracker_.hold_run(command);
  else tracker_.end_run(command, error);
}

void ProvisioningRuns::execute(Command command, const std::shared_ptr<Run>& run, const RunBody& body,
                               const AfterAnswer& after, const std::stop_token& closing) {
  const std::stop_callback close(closing, [&run] { run->stop.request_stop(); });
  const Progress progress(tracker_, command, run->stop.get_token());
  const auto cancelled = [&] { return was_cancelled(*run, closing); };
  const auto end = [&](const std::optional<std::string>& error) { end_run(command, *run, closing, error); };

  tracker_.begin_run(command);
  const Result<nlohmann::json> answer = [&]() -> Result<nlohmann::json> {
    if (!cancelled()) {
      auto answered = body(progress);
      if (!cancelled()) return answered;
    }
    return Error{std::string(kCancelled)};
  }();
  const bool waits_after_answer = answer.ok() && after;
  // The state says how the run ended before the answer does, so a page that hears the answer finds the state
  // agreeing. A run that goes on waiting after its answer keeps its state until the wait has ended.
  if (!waits_after_answer) end(answer.ok() ? std::nullopt : std::optional(answer.error()));

  std::vector<bridge::Answer> waiting;
  {
    const std::lock_guard lock(mutex_);
    run->answer = answer;
    waiting.swap(run->waiting);
    if (!waits_after_answer) forget(command, run);
  }
  for (const auto& each : waiting) each(answer);
  if (!waits_after_answer) return;

  const Status outcome = after(progress);
  {
    const std::lock_guard lock(mutex_);
    forget(command, run);
  }
  // Last, so that the ended state is the last thing the run touches.
  end(outcome.ok() ? std::nullopt : std::optional<std::string>(outcome.error()));
}

void ProvisioningRuns::recheck(HealthCheck check, AfterAnswer wait, std::stop_token stop, bridge::Answer answer) {
  std::unique_lock lock(mutex_);
  if (open_[static_cast<std::size_t>(Command::DocumentServer)] != nullptr) {
    lock.unlock();
    answer(tracker_.current());
    return;
  }
  checks_.push_back(std::move(answer));
  if (checks_.size() > 1) return;
  worker_.post([this, check = std::move(check), wait = std::move(wait), stop = std::move(stop)] {
    check_again(check, wait, stop);
  });
}

void ProvisioningRuns::check_again(const HealthCheck& check, const AfterAnswer& wait, const std::stop_token& stop) {
  constexpr Command kServer = Command::DocumentServer;
  const Progress progress(tracker_, kServer, stop);
  const auto open = [this] { return open_[static_cast<std::size_t>(kServer)] != nullptr; };
  bool nothing_to_check;
  {
    const std::lock_guard lock(mutex_);
    nothing_to_check = open() || tracker_.phase(kServer) != Phase::Succeeded;
  }
  // Runs execute one at a time on this worker, so none can start during the check; one asked for meanwhile
  // is waiting for its turn, and does the work of a resumed wait itself.
  const std::optional<std::string> problem = nothing_to_check ? std::nullopt : check(progress);
  std::shared_ptr<Run> resumed;
  if (problem) {
    const std::lock_guard lock(mutex_);
    if (!open() && tracker_.resume_if_succeeded(kServer)) {
      // A request for the document server meanwhile hears that its container is up: it has nothing to answer.
      resumed = std::make_shared<Run>();
      resumed->answer = nlohmann::json(nullptr);
      open_[static_cast<std::size_t>(kServer)] = resumed;
    }
  }
  // The resumed wait is a run like any other: Cancel stops it as well as closing does.
  std::optional<std::stop_callback<std::function<void()>>> close;
  std::optional<Progress> waiting_for;
  if (resumed) {
    close.emplace(stop, [run = resumed] { run->stop.request_stop(); });
    waiting_for.emplace(tracker_, kServer, resumed->stop.get_token());
    // The waiting step began with the resume; this only logs why.
    waiting_for->waiting_step("The document server stopped answering (" + *problem + "); waiting for it again...");
  }

  std::vector<bridge::Answer> waiting;
  {
    const std::lock_guard lock(mutex_);
    waiting.swap(checks_);
  }
  const auto state = tracker_.current();
  for (const auto& each : waiting) each(state);
  if (!resumed) return;

  const Status outcome = was_cancelled(*resumed, stop) ? Status(Done{}) : wait(*waiting_for);
  {
    const std::lock_guard lock(mutex_);
    forget(kServer, resumed);
  }
  end_run(kServer, *resumed, stop, outcome.ok() ? std::nullopt : std::optional<std::string>(outcome.error()));
}

}  // namespace tessary::provisioning
