#include "provisioning/provisioning_runs.hpp"

#include <optional>
#include <vector>

namespace tessary::provisioning {

struct ProvisioningRuns::Run {
  std::optional<Result<nlohmann::json>> answer;
  std::vector<bridge::Answer> waiting;
};

void ProvisioningRuns::request(Command command, RunBody body, AfterAnswer after, std::stop_token stop,
                               bridge::Answer answer) {
  std::unique_lock lock(mutex_);
  auto& open = open_[static_cast<std::size_t>(command)];
  if (open != nullptr) {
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

void ProvisioningRuns::execute(Command command, const std::shared_ptr<Run>& run, const RunBody& body,
                               const AfterAnswer& after, const std::stop_token& stop) {
  const Progress progress(tracker_, command, stop);
  tracker_.begin_run(command);
  const Result<nlohmann::json> answer = body(progress);
  const bool waits_after_answer = answer.ok() && after;
  // The state says how the run ended before the answer does, so a page that hears the answer finds the state
  // agreeing. A run that goes on waiting after its answer keeps its state until the wait has ended.
  if (!waits_after_answer) tracker_.end_run(command, answer.ok() ? std::nullopt : std::optional(answer.error()));

  std::vector<bridge::Answer> waiting;
  {
    const std::lock_guard lock(mutex_);
    run->answer = answer;
    waiting.swap(run->waiting);
    if (!waits_after_answer) open_[static_cast<std::size_t>(command)].reset();
  }
  for (const auto& each : waiting) each(answer);
  if (!waits_after_answer) return;

  const Status outcome = after(progress);
  {
    const std::lock_guard lock(mutex_);
    open_[static_cast<std::size_t>(command)].reset();
  }
  // Last, so that the ended state is the last thing the run touches.
  tracker_.end_run(command, outcome.ok() ? std::nullopt : std::optional<std::string>(outcome.error()));
}

}  // namespace tessary::provisioning
