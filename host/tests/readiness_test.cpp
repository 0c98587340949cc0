/*
 * Checks the wait that decides when the document server counts as ready. It first pings the
 * container engine and, once that answers, asks the server's health address, with growing pauses
 * until both succeed, time runs out or the run is stopped. A script stands in for the docker
 * program and a local HTTP server for the document server. While the wait goes on the tracker must
 * read "starting". The later tests cover checking a ready server again and the texts that explain
 * a failure.
 */
#include "provisioning/readiness.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "local_http_server.hpp"
#include "provisioning/provisioning_runs.hpp"
#include "provisioning_fixture.hpp"
#include "stand_in_tools.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessary::provisioning;
using tessary::testing::LocalHttpServer;
using tessary::testing::RecordedProvisioning;
using tessary::testing::StandInTools;

// Pauses grow from 20 ms to 100 ms, short enough that a few hundred milliseconds of silence show
// that polling has ended.
constexpr ReadinessLimits kQuick{std::chrono::seconds(10), std::chrono::seconds(2), 20ms, 100ms};

// The engine refuses its ping until the test lets it answer.
std::string refusing_engine(const StandInTools& tools) {
  // Fails just for the version call and just while the engine-up file is missing, so a test lets
  // the engine answer by creating that file. Any other call exits with 0.
  return "[ \"$1\" = version ] && [ ! -f '" + tools.file("engine-up").string() +
         "' ] && { echo 'Cannot connect to the Docker daemon' >&2; exit 1; }; exit 0";
}

TEST(Readiness, StaysStartingWhileTheEngineRefusesItsPingAndIsReadyOnceBothAnswer) {
  StandInTools tools;
  tools.install("docker", refusing_engine(tools));
  LocalHttpServer server;
  // Atomic because the handler runs on the HTTP server's thread while the test reads the count.
  std::atomic<int> health_requests = 0;
  server.server().Get("/healthcheck", [&](const httplib::Request&, httplib::Response& response) {
    ++health_requests;
    response.set_content("true", "text/plain");
  });
  server.start();

  RecordedProvisioning recorded(Command::DocumentServer);
  recorded.tracker.begin_run(Command::DocumentServer);
  // The wait blocks until it has an outcome, so it runs on its own thread while this one watches
  // the tracker.
  auto waited = std::async(std::launch::async, [&] { return wait_until_ready(recorded.progress, server.url("/healthcheck"), kQuick); });
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(recorded.tracker.current()["status"], "starting");
  EXPECT_EQ(recorded.tracker.current()["step"], kWaitingLabel);
  // The engine is asked first, and the server is left alone until the engine has answered.
  EXPECT_EQ(health_requests, 0);
  const auto pings = tools.calls().size();
  // With pauses of 20, 40, 80 and then 100 ms, pings fall at 0, 20, 60, 140, 240 and so on to 940
  // ms, twelve in the first second if each took no time. The lower bound allows for slow process
  // starts; the upper one would catch pauses that do not grow, which would give about 50.
  EXPECT_GE(pings, 4u);  // 20, 40, 80, 100, 100… ms apart
  EXPECT_LE(pings, 16u);

  std::ofstream(tools.file("engine-up")) << "";
  ASSERT_EQ(waited.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(waited.get().ok());
  // The first healthy answer is enough; no second request confirms it.
  EXPECT_EQ(health_requests, 1);
  EXPECT_EQ(tools.calls().back(), (std::vector<std::string>{"docker", "version"}));
  EXPECT_NE(tools.log().find("The document server is ready\n"), std::string::npos);
}

// A stand-in document server whose health answer the test sets: a status, a body, or silence.
class HealthServer {
 public:
  struct Answer {
    int status = 200;
    std::string body = "true";
    bool silent = false;  // accepts the request and answers nothing for a long time
  };

  HealthServer() {
    server_.server().Get("/healthcheck", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      // Copied under the lock and used after it is released, so a silent answer's long sleep does
      // not block answer() in the test.
      const Answer answer = current();
      // Longer than the one second allowed per attempt where this is used, so the client gives up
      // first.
      if (answer.silent) std::this_thread::sleep_for(1500ms);
      response.status = answer.status;
      response.set_content(answer.body, "text/plain");
    });
    server_.start();
  }
  // Takes effect from the next request on; one already being served keeps the answer it copied.
  void answer(Answer next) {
    const std::lock_guard lock(mutex_);
    answer_ = std::move(next);
  }
  std::string url() const { return server_.url("/healthcheck"); }
  std::atomic<int> requests = 0;

 private:
  Answer current() {
    const std::lock_guard lock(mutex_);
    return answer_;
  }
  std::mutex mutex_;
  Answer answer_;
  // Declared last and so destroyed first, which keeps the mutex, the answer and the counter alive
  // for as long as the server that uses them.
  LocalHttpServer server_;
};

TEST(Readiness, OnlyAHealthAnswerOfTrueIsReadyAndTheReasonQuotesAnyOther) {
  struct Case {
    std::string label;
    HealthServer::Answer answer;
    std::string reason;  // empty: ready
  };
  const std::string late = "The document server was not ready within 2 seconds: ";
  // White space around true is accepted, but a status other than 200 fails even with the body
  // true. The reason names the last problem seen, after the words about the time limit.
  for (const auto& [label, answer, reason] : std::vector<Case>{
           {"true", {200, "true"}, ""},
           {"true among white space", {200, " true\n"}, ""},
           {"false", {200, "false"},
            late + "not healthy yet: its health check answered \"false\" instead of \"true\""},
           {"empty", {200, ""}, late + "not healthy yet: its health check answered an empty body instead of \"true\""},
           {"server error", {500, "true"}, late + "its health check answered 500 Internal Server Error"},
           {"silent", {200, "true", true}, late + "the document server did not answer within 1 second"},
       }) {
    SCOPED_TRACE(label);
    StandInTools tools;
    HealthServer server;
    server.answer(answer);
    RecordedProvisioning recorded(Command::DocumentServer);
    recorded.tracker.begin_run(Command::DocumentServer);
    ReadinessLimits limits = kQuick;
    limits.total = 2s;
    // Shorter than the silent server's 1.5 s and half the total, so a silent attempt runs out
    // before the whole wait does.
    limits.attempt = 1s;
    auto waited = std::async(std::launch::async, [&] { return wait_until_ready(recorded.progress, server.url(), limits); });
    if (!reason.empty()) {
      // Not healthy is not ready: the status stays "starting" until time is up.
      std::this_thread::sleep_for(500ms);
      EXPECT_EQ(recorded.tracker.current()["status"], "starting");
    }
    ASSERT_EQ(waited.wait_for(6s), std::future_status::ready);
    const auto outcome = waited.get();
    EXPECT_EQ(outcome.ok() ? std::string() : outcome.error(), reason);
    const int polled = server.requests;
    std::this_thread::sleep_for(300ms);
    // 300 ms is three times the longest pause, so a wait that was still polling would have raised
    // the count.
    EXPECT_EQ(server.requests, polled);  // polling ended with the outcome
  }
}

TEST(Readiness, AnEngineThatIsMissingOrDoesNotAnswerIsNamedAndSendsTryAgainToTheToolchain) {
  struct Case {
    std::string docker_body, reason;
  };
  const std::string late = "The container engine did not answer within 1 second: ";
  // An empty body stands for docker not being there at all. The last script sleeps far beyond the
  // 300 ms an attempt may take, so the attempt's limit ends it.
  for (const auto& [body, reason] : std::vector<Case>{
           {"", late + "docker is not installed or not on PATH"},
           {"echo 'Cannot connect to the Docker daemon' >&2; exit 1",
            late + "the container engine does not answer: Cannot connect to the Docker daemon"},
           {"exit 1", late + "the container engine does not answer: it exited with status 1 and printed nothing"},
           {"/bin/sleep 5", late + "the container engine did not answer within 300 ms"},
       }) {
    SCOPED_TRACE(reason);
    StandInTools tools;
    if (body.empty()) {
      tools.remove("docker");
    } else {
      tools.install("docker", body);
    }
    RecordedProvisioning recorded(Command::DocumentServer);
    recorded.tracker.begin_run(Command::DocumentServer);
    ReadinessLimits limits = kQuick;
    limits.total = 1s;
    limits.attempt = 300ms;
    // The engine does not answer in these cases, so the wait ends without getting as far as this
    // address.
    const auto outcome = wait_until_ready(recorded.progress, "http://127.0.0.1:9/healthcheck", limits);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), reason);
    recorded.tracker.end_run(Command::DocumentServer, outcome.error());
    // The run that failed is the document server's, yet the command to try again is the
    // toolchain's, because starting the server anew would not bring the engine back.
    EXPECT_EQ(recorded.tracker.current()["retry"], "my_custom_command");
  }
}

TEST(Readiness, AReadyServerThatTurnsUnhealthyIsFoundWhenCheckedAgainAndAwaitedAgain) {
  StandInTools tools;
  HealthServer server;
  RecordedProvisioning recorded(Command::DocumentServer);
  ProvisioningRuns runs(recorded.tracker);
  const AfterAnswer wait = [&](const Progress& progress) { return wait_until_ready(progress, server.url(), kQuick); };
  const HealthCheck check = [&](const Progress& progress) { return health_problem(progress, server.url(), kQuick); };
  // Runs one recheck and returns the state it answers with. The promise is shared because the
  // callback may be called after recheck() has returned.
  const auto checked = [&] {
    auto answered = std::make_shared<std::promise<nlohmann::json>>();
    runs.recheck(check, wait, {}, [answered](tessary::Result<nlohmann::json> state) { answered->set_value(state.value()); });
    auto future = answered->get_future();
    EXPECT_EQ(future.wait_for(5s), std::future_status::ready);
    return future.get();
  };
  const auto status_becomes = [&](const std::string& expected) {
    // Up to three seconds, 300 times 10 ms. The status is read once more afterwards, so a change
    // during the last pause still counts.
    for (int i = 0; i < 300 && recorded.tracker.current()["status"] != expected; ++i) std::this_thread::sleep_for(10ms);
    return recorded.tracker.current()["status"] == expected;
  };

  // Nothing ran yet: nothing to check, and nothing is asked.
  EXPECT_EQ(checked()["status"], "not_set_up");
  EXPECT_EQ(server.requests, 0);

  // The work returns at once, so the wait that follows the answer is what brings the status to
  // ready.
  runs.request(
      Command::DocumentServer, [](const Progress&) -> tessary::Result<nlohmann::json> { return nlohmann::json("c0ffee"); },
      wait, {}, [](tessary::Result<nlohmann::json>) {});
  ASSERT_TRUE(status_becomes("ready"));
  // Idle: once ready, nothing polls.
  const int after_ready = server.requests;
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(server.requests, after_ready);

  // Still healthy: the check changes nothing the user sees.
  const auto events = recorded.states().size();
  EXPECT_EQ(checked()["status"], "ready");
  // This counts state events alone, so output lines would not show here; an unchanged number means
  // that the page was sent no new state.
  EXPECT_EQ(recorded.states().size(), events);

  server.answer({200, "false"});
  // The recheck answers with the state after the problem was found, while the renewed wait goes on
  // behind it.
  const auto found = checked();
  EXPECT_EQ(found["status"], "starting");
  EXPECT_EQ(found["step"], kWaitingLabel);
  // Straight from ready to starting, never through installing: the page tells the user on that change.
  const auto states = recorded.states();
  ASSERT_GT(states.size(), events);
  // The old count is the index of the first new state, so this looks at what was sent since the
  // server turned unhealthy.
  for (auto state = states.begin() + static_cast<std::ptrdiff_t>(events); state != states.end(); ++state) {
    EXPECT_EQ((*state)["status"], "starting");
  }
  EXPECT_TRUE(tools.log().find("The document server stopped answering (not healthy yet: its health check answered "
                               "\"false\" instead of \"true\"); waiting for it again...") != std::string::npos);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(recorded.tracker.current()["status"], "starting");

  server.answer({200, "true"});
  ASSERT_TRUE(status_becomes("ready"));

  // Cancel stops the renewed wait as it stops any run: nothing is set up, and a later check has nothing to do.
  server.answer({200, "false"});
  EXPECT_EQ(checked()["status"], "starting");
  runs.cancel();
  ASSERT_TRUE(status_becomes("not_set_up"));
  // Taken once the status has changed, so requests made before the cancel are not counted against
  // it.
  const int after_cancel = server.requests;
  EXPECT_EQ(checked()["status"], "not_set_up");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(server.requests, after_cancel);
}

TEST(Readiness, ClosingTheApplicationEndsTheWaitAtOnce) {
  StandInTools tools;
  tools.install("docker", refusing_engine(tools));
  std::stop_source closing;
  RecordedProvisioning recorded(Command::DocumentServer, closing.get_token());
  ReadinessLimits limits = kQuick;
  // With pauses of a minute, the wait can end within the two seconds below only if the stop
  // interrupts the pause itself.
  limits.first_pause = limits.longest_pause = 60s;
  auto waited = std::async(std::launch::async, [&] { return wait_until_ready(recorded.progress, "http://127.0.0.1:9/", limits); });
  // Gives the first ping time to be refused, so that the stop arrives during the pause.
  std::this_thread::sleep_for(300ms);
  closing.request_stop();
  ASSERT_EQ(waited.wait_for(2s), std::future_status::ready);
  EXPECT_FALSE(waited.get().ok());
}

TEST(Readiness, PausesDoubleUpToTheLongest) {
  std::vector<long> pauses{kQuick.first_pause.count()};
  while (pauses.size() < 5) pauses.push_back(next_pause(std::chrono::milliseconds(pauses.back()), kQuick).count());
  // Doubling 80 would give 160, which is cut to the limit of 100 and stays there.
  EXPECT_EQ(pauses, (std::vector<long>{20, 40, 80, 100, 100}));
}

}  // namespace
