#include "provisioning/provisioning_runs.hpp"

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

void ProvisioningRuns::execute(Command command, const std::shared_ptr<Run>& run, const RunBody& body,
                               const AfterAnswer& after, const std::stop_token& closing) {
  const std::stop_callback close(closing, [&run] { run->stop.request_stop(); });
  const Progress progress(tracker_, command, run->stop.get_token());
  // Stopped, but not by closing: the user cancelled, and the run counts as never done.
  const auto cancelled = [&] { return run->stop.stop_requested() && !closing.stop_requested(); };
  // The state says how the run ended; a cancelled one is held whatever its programs made of being stopped.
  const auto end = [&](const std::optional<std::string>& error) {
    if (cancelled()) tracker_.hold_run(command);
    else tracker_.end_run(command, error);
  };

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

}  // namespace tessary::provisioning
