#pragma once
// One run at a time: the provisioning commands run one after the other, in the order they were asked for, on
// a worker of their own, and a request for a command that is already waiting or running joins that run and
// gets its answer instead of starting the programs a second time. Once a run has ended, the next request
// starts afresh.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <stop_token>

#include "bridge/command_table.hpp"
#include "bridge/work_queue.hpp"
#include "provisioning/progress.hpp"
#include "result.hpp"

namespace tessary::provisioning {

// The command's own work, whose value or error text is its answer.
using RunBody = std::function<Result<nlohmann::json>(const Progress& progress)>;
// What follows a successful answer before the run counts as ended (waiting for the server to answer): its
// error fails the run, but the answer has gone out already.
using AfterAnswer = std::function<Status(const Progress& progress)>;

// Why the server is not healthy now, or nothing when it is.
using HealthCheck = std::function<std::optional<std::string>(const Progress& progress)>;

class ProvisioningRuns {
 public:
  // tracker must outlive this, and this every run: give it the lifetime of the process.
  explicit ProvisioningRuns(ProvisioningTracker& tracker) : tracker_(tracker) {}
  ProvisioningRuns(const ProvisioningRuns&) = delete;
  ProvisioningRuns& operator=(const ProvisioningRuns&) = delete;

  // Answers through `answer`, from the worker or, when the run has answered already, at once. `stop` (the
  // application closing) ends the programs of the run this request starts. Any thread.
  void request(Command command, RunBody body, AfterAnswer after, std::stop_token stop, bridge::Answer answer);

  // Stops the runs waiting or running, as closing the application would, except that their state says not
  // set up rather than failed. Their programs are told to end before this returns. Any thread.
  void cancel();

  // Checks again, on the worker, a document server that was found ready: it may have stopped since. One found
  // unhealthy goes back to waiting (`wait`, with its failure the run's), the status saying so. Answers with
  // the state after the check (at once when there was nothing to check: a run under way, or none that
  // succeeded); requests while a check waits share it. Nothing polls between checks. Any thread.
  void recheck(HealthCheck check, AfterAnswer wait, std::stop_token stop, bridge::Answer answer);

  struct Run;

 private:
  void check_again(const HealthCheck& check, const AfterAnswer& wait, const std::stop_token& stop);

  static bool was_cancelled(const Run& run, const std::stop_token& closing);
  // Ends the run in the state: held when the user cancelled it, else with `error` or done.
  void end_run(Command command, const Run& run, const std::stop_token& closing, const std::optional<std::string>& error);
  void execute(Command command, const std::shared_ptr<Run>& run, const RunBody& body, const AfterAnswer& after,
               const std::stop_token& closing);
  // The run is no longer open, unless a newer one has taken its place. Lock held.
  void forget(Command command, const std::shared_ptr<Run>& run);

  ProvisioningTracker& tracker_;
  std::mutex mutex_;
  // Per command, the run waiting or running, until it has ended.
  std::array<std::shared_ptr<Run>, std::size(kCommands)> open_;
  // Those waiting for the health check that is queued or running.
  std::vector<bridge::Answer> checks_;
  bridge::WorkQueue worker_{1};
};

}  // namespace tessary::provisioning
