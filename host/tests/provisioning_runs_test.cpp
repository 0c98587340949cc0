/*
 * Checks the queue that runs provisioning commands: requests for one command share a run,
 * different commands go one after another, and cancelling ends the running one as well as those
 * waiting. A run does its work, sends its answer, and may then carry on with a second phase before
 * the tracker calls it ready. The work happens on another thread, so the tests wait on futures or
 * poll the tracker, and shell scripts stand in for the real tools. Their logged calls show what
 * truly ran.
 */
#include "provisioning/provisioning_runs.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>

#include "diagnostics/invoke_command.hpp"
#include "provisioning_fixture.hpp"
#include "stand_in_tools.hpp"

namespace {

using namespace tessary::provisioning;
using tessary::Result;
using tessary::testing::RecordedProvisioning;
using tessary::testing::StandInTools;
using nlohmann::json;

// One request's answer, as the text or "error: " and the error text.
class Awaited {
 public:
  // Good for one call, as it moves the promise away. The shared pointer makes the callback
  // copyable, which a promise captured by value would prevent.
  tessary::bridge::Answer answer() {
    return [promise = std::make_shared<std::promise<std::string>>(std::move(promise_))](Result<json> result) {
      promise->set_value(result.ok() ? result.value().get<std::string>() : "error: " + result.error());
    };
  }
  // Call once, since get() uses the future up. The time limit turns a lost answer into a failed
  // comparison instead of a hang.
  std::string get() {
    if (future_.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return "no answer";
    return future_.get();
  }

 private:
  std::promise<std::string> promise_;
  // Taken from the promise at construction, so it must be declared after promise_ and stays valid
  // once answer() has moved the promise.
  std::future<std::string> future_ = promise_.get_future();
};

// The tracker's status once it reads `expected`, or what it read last after two seconds: the worker moves the
// state on after the answer has gone out.
std::string status_within_two_seconds(const RecordedProvisioning& recorded, std::string_view expected) {
  std::string status;
  // 200 tries 10 ms apart make the two seconds.
  for (int i = 0; i < 200; ++i) {
    status = recorded.tracker.current()["status"];
    if (status == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

// Runs the stand-in colima once, judged like an installer step.
Result<json> start_colima(const Progress& progress) {
  progress.step("Starting Docker...", "Starting Docker...");
  auto status = tessary::diagnostics::invoke_command(progress.run({"colima", {"start"}, {}}), "colima start failed",
                                                     "Error starting colima");
  if (!status.ok()) return tessary::Error{status.error()};
  return json("started");
}

TEST(ProvisioningRuns, ASecondRequestJoinsTheRunUnderWayAndRunsNothingTwice) {
  StandInTools tools;
  // Half a second keeps the first run busy while the second request arrives; without it the second
  // could start a run of its own.
  tools.install("colima", "/bin/sleep 0.5; echo up");
  RecordedProvisioning recorded;
  ProvisioningRuns runs(recorded.tracker);
  Awaited first, second;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, first.answer());
  runs.request(Command::Toolchain, start_colima, nullptr, {}, second.answer());
  EXPECT_EQ(first.get(), "started");
  EXPECT_EQ(second.get(), "started");
  EXPECT_EQ(tools.calls().size(), 1u);
}

TEST(ProvisioningRuns, AFailedStepShowsItsLastLinesAndTryingAgainStartsAfresh) {
  StandInTools tools;
  // Prints 70 numbered lines and one on standard error, 71 in all. With 50 kept, the first 21 are
  // dropped, leaving booting 22 to booting 70 and then no VM.
  tools.install("colima", "i=0; while [ $i -lt 70 ]; do i=$((i+1)); echo \"booting $i\"; done; echo 'no VM' >&2; exit 1");
  RecordedProvisioning recorded;
  ProvisioningRuns runs(recorded.tracker);
  Awaited failed;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, failed.answer());
  // The error text joins the step's own message with the last thing the program printed on
  // standard error.
  EXPECT_EQ(failed.get(), "error: colima start failed: no VM");

  json state = recorded.tracker.current();
  EXPECT_EQ(state["status"], "failed");
  EXPECT_EQ(state["command"], "my_custom_command");
  EXPECT_EQ(state["steps"].back()["state"], "failed");
  ASSERT_EQ(state["output"].size(), kKeptOutputLines);
  EXPECT_EQ(state["output"].back(), "no VM");
  EXPECT_EQ(state["output"].front(), "booting 22");
  // The lines went out one by one as they came, each numbered after the state before it.
  std::uint64_t last = 0;
  for (const auto& event : recorded.events()) {
    // Numbers start at 1 and have no gaps across state and output events alike, so a reader can
    // tell whether it missed one.
    EXPECT_EQ(event.detail["sequence"].get<std::uint64_t>(), last + 1);
    last = event.detail["sequence"];
  }

  tools.install("colima", "echo up");
  Awaited again;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, again.answer());
  EXPECT_EQ(again.get(), "started");
  state = recorded.tracker.current();
  EXPECT_EQ(state["status"], "not_set_up");  // the toolchain is there; the server was never asked for
  EXPECT_EQ(state["steps"], json::parse(R"([{"command": "my_custom_command", "label": "Starting Docker...", "state": "done"}])"));
  EXPECT_EQ(tools.calls().size(), 2u);
}

TEST(ProvisioningRuns, TheServerWaitsForTheToolchainAndIsReadyOnlyOnceTheWaitEnds) {
  StandInTools tools;
  tools.install("colima", "/bin/sleep 0.3");
  RecordedProvisioning recorded;
  ProvisioningRuns runs(recorded.tracker);
  std::promise<void> release;
  // Shared, because the callback that captures it must be copyable and a plain future is not.
  auto released = release.get_future().share();
  // The second phase of the run: it starts after the answer is out and holds the run in its
  // waiting step until the test releases it.
  const AfterAnswer wait_for_release = [released](const Progress& progress) -> tessary::Status {
    progress.waiting_step("Waiting for the document server to answer...");
    released.wait();
    return tessary::Done{};
  };
  Awaited toolchain, server, joined;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, toolchain.answer());
  // The answer carries the number of tool calls logged so far. One call proves that the
  // toolchain's work was done before the server's began, although both were requested at once.
  runs.request(
      Command::DocumentServer,
      [&tools](const Progress&) -> Result<json> { return json(std::to_string(tools.calls().size()) + " call before"); },
      wait_for_release, {}, server.answer());
  EXPECT_EQ(server.get(), "1 call before");
  EXPECT_EQ(toolchain.get(), "started");
  // Answered, but still waiting for the server: a request now gets the answer at once.
  runs.request(Command::DocumentServer, nullptr, nullptr, {}, joined.answer());
  EXPECT_EQ(joined.get(), "1 call before");
  EXPECT_EQ(status_within_two_seconds(recorded, "starting"), "starting");
  // Until this is set the worker stays blocked in wait_for_release, so the status cannot move on
  // to ready.
  release.set_value();
  EXPECT_EQ(status_within_two_seconds(recorded, "ready"), "ready");
  // Runs go one at a time, so the next one answering means this one has let go of everything.
  Awaited next;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, next.answer());
  EXPECT_EQ(next.get(), "started");
}

}  // namespace

TEST(ProvisioningRuns, OutputLinesGoOutWhileTheProgramRunsAndCancelEndsItAndHoldsWhatWaits) {
  StandInTools tools;
  // Says something, then stays: like an image pull that has a long way to go.
  const auto pid_file = tools.file("colima.pid");
  // The id is written before the line is printed, so once the line has arrived the id can be read.
  // exec keeps that id for the long sleep.
  tools.install("colima", "echo $$ > '" + pid_file.string() + "'; echo 'pulling layer 1'; exec /bin/sleep 60");
  RecordedProvisioning recorded;
  ProvisioningRuns runs(recorded.tracker);
  // Written on the worker's thread if the queued run should start after all, and read here.
  std::atomic<bool> server_ran = false;
  Awaited toolchain, server;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, toolchain.answer());
  runs.request(Command::DocumentServer, [&](const Progress&) -> Result<json> {
    server_ran = true;
    return json("started");
  }, nullptr, {}, server.answer());

  const auto line_sent = [&] {
    for (const auto& event : recorded.events()) {
      if (event.name == kOutputEvent && event.detail["line"] == "pulling layer 1") return true;
    }
    return false;
  };
  // Waits up to five seconds (500 times 10 ms) for the line, far less than the script's 60 s, so
  // its arrival shows that output is passed on while the program runs.
  for (int i = 0; i < 500 && !line_sent(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(line_sent());
  EXPECT_EQ(recorded.tracker.current()["status"], "installing");
  EXPECT_EQ(recorded.tracker.current()["output"], json::array({"pulling layer 1"}));
  pid_t pid = 0;
  std::ifstream(pid_file) >> pid;
  ASSERT_GT(pid, 0);

  const auto cancelled = std::chrono::steady_clock::now();
  runs.cancel();
  EXPECT_EQ(toolchain.get(), "error: Cancelled: setting up the document server was stopped");
  // The waiting request gets the same answer as the running one, although its work has not begun.
  EXPECT_EQ(server.get(), "error: Cancelled: setting up the document server was stopped");
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(2));
  // Signal 0 delivers nothing and merely asks whether the process exists.
  EXPECT_NE(::kill(pid, 0), 0) << "the stand-in still runs";
  EXPECT_FALSE(server_ran);
  const json state = recorded.tracker.current();
  // Cancelling is not a failure: the state goes back to not set up and carries no reason.
  EXPECT_EQ(state["status"], "not_set_up");
  EXPECT_EQ(state["reason"], nullptr);

  // Setting up again starts afresh.
  tools.install("colima", "echo up");
  Awaited again;
  runs.request(Command::Toolchain, start_colima, nullptr, {}, again.answer());
  EXPECT_EQ(again.get(), "started");
}
