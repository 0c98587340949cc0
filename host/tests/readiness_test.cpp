#include "provisioning/readiness.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>

#include "local_http_server.hpp"
#include "provisioning_fixture.hpp"
#include "stand_in_tools.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessary::provisioning;
using tessary::testing::LocalHttpServer;
using tessary::testing::RecordedProvisioning;
using tessary::testing::StandInTools;

constexpr ReadinessLimits kQuick{std::chrono::seconds(10), std::chrono::seconds(2), 20ms, 100ms};

// The engine refuses its ping until the test lets it answer.
std::string refusing_engine(const StandInTools& tools) {
  return "[ \"$1\" = version ] && [ ! -f '" + tools.file("engine-up").string() +
         "' ] && { echo 'Cannot connect to the Docker daemon' >&2; exit 1; }; exit 0";
}

TEST(Readiness, StaysStartingWhileTheEngineRefusesItsPingAndIsReadyOnceBothAnswer) {
  StandInTools tools;
  tools.install("docker", refusing_engine(tools));
  LocalHttpServer server;
  std::atomic<int> health_requests = 0;
  server.server().Get("/healthcheck", [&](const httplib::Request&, httplib::Response& response) {
    ++health_requests;
    response.set_content("true", "text/plain");
  });
  server.start();

  RecordedProvisioning recorded(Command::DocumentServer);
  recorded.tracker.begin_run(Command::DocumentServer);
  auto waited = std::async(std::launch::async, [&] { return wait_until_ready(recorded.progress, server.url("/healthcheck"), kQuick); });
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(recorded.tracker.current()["status"], "starting");
  EXPECT_EQ(recorded.tracker.current()["step"], kWaitingLabel);
  EXPECT_EQ(health_requests, 0);
  const auto pings = tools.calls().size();
  EXPECT_GE(pings, 4u);  // 20, 40, 80, 100, 100… ms apart
  EXPECT_LE(pings, 16u);

  std::ofstream(tools.file("engine-up")) << "";
  ASSERT_EQ(waited.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(waited.get().ok());
  EXPECT_EQ(health_requests, 1);
  EXPECT_EQ(tools.calls().back(), (std::vector<std::string>{"docker", "version"}));
  EXPECT_NE(tools.log().find("The document server is ready\n"), std::string::npos);
}

TEST(Readiness, AServerThatNeverAnswersSuccessfullyFailsWithTheReasonOnceTimeIsUp) {
  StandInTools tools;
  LocalHttpServer server;
  std::atomic<int> health_requests = 0;
  server.server().Get("/healthcheck", [&](const httplib::Request&, httplib::Response& response) {
    ++health_requests;
    response.status = 502;
  });
  server.start();

  RecordedProvisioning recorded(Command::DocumentServer);
  ReadinessLimits limits = kQuick;
  limits.total = 1s;
  const auto started = std::chrono::steady_clock::now();
  const auto outcome = wait_until_ready(recorded.progress, server.url("/healthcheck"), limits);
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error(), "The document server did not answer within 1 s: it answered 502 Bad Gateway");
  EXPECT_GE(took, 1s);
  EXPECT_LT(took, 3s);
  const int polled = health_requests;
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(health_requests, polled);  // polling ended with the outcome
}

TEST(Readiness, ClosingTheApplicationEndsTheWaitAtOnce) {
  StandInTools tools;
  tools.install("docker", refusing_engine(tools));
  std::stop_source closing;
  RecordedProvisioning recorded(Command::DocumentServer, closing.get_token());
  ReadinessLimits limits = kQuick;
  limits.first_pause = limits.longest_pause = 60s;
  auto waited = std::async(std::launch::async, [&] { return wait_until_ready(recorded.progress, "http://127.0.0.1:9/", limits); });
  std::this_thread::sleep_for(300ms);
  closing.request_stop();
  ASSERT_EQ(waited.wait_for(2s), std::future_status::ready);
  EXPECT_FALSE(waited.get().ok());
}

TEST(Readiness, PausesDoubleUpToTheLongest) {
  std::vector<long> pauses{kQuick.first_pause.count()};
  while (pauses.size() < 5) pauses.push_back(next_pause(std::chrono::milliseconds(pauses.back()), kQuick).count());
  EXPECT_EQ(pauses, (std::vector<long>{20, 40, 80, 100, 100}));
}

}  // namespace
