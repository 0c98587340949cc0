#include "provisioning/readiness.hpp"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "diagnostics/logged_error.hpp"
#include "diagnostics/program_message.hpp"
#include "log/log_file.hpp"
#include "net/http_client.hpp"
#include "text/utf8.hpp"

namespace tessary::provisioning {
namespace {

using Clock = std::chrono::steady_clock;

// Sleeps for `pause`; false when the stop came first.
bool pause_unless_stopped(const std::stop_token& stop, std::chrono::milliseconds pause) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  return !wake.wait_for(lock, stop, pause, [] { return false; }) && !stop.stop_requested();
}

// Why the engine did not answer its ping, or nothing when it did.
std::optional<std::string> engine_refusal(const Progress& progress, std::chrono::milliseconds limit) {
  const auto outcome = progress.run({"docker", {"version"}, {}}, limit);
  if (const auto* failure = std::get_if<process::StartFailure>(&outcome)) return failure->description;
  const auto& ended = std::get<process::Ended>(outcome);
  if (ended.success) return std::nullopt;
  if (ended.cut_short && !progress.stop().stop_requested()) {
    return "the container engine did not answer within " + duration_words(limit);
  }
  return "the container engine does not answer: " + diagnostics::program_message(ended);
}

// What a health answer says when it is not the one of a healthy server, quoted so the user sees it.
std::string quoted_answer(const net::Response& response) {
  constexpr std::size_t kShown = 200;
  const std::string body = diagnostics::trimmed(text::utf8_lossy(response.body));
  if (body.empty()) return "an empty body";
  return "\"" + std::string(text::utf8_prefix(body, kShown)) + (body.size() > kShown ? "…" : "") + "\"";
}

// Why the server is not healthy, or nothing when it is. It is healthy only when /healthcheck says "true":
// it answers "false" with success while a service of its own is down. A server that accepts the connection
// and then says nothing is given up after `limit` like one that cannot be reached.
std::optional<std::string> server_refusal(const std::string& url, std::chrono::milliseconds limit,
                                          const std::stop_token& stop) {
  std::stop_source attempt;
  std::atomic<bool> timed_out = false;
  const std::stop_callback closing(stop, [&attempt] { attempt.request_stop(); });
  std::jthread deadline([&attempt, &timed_out, limit](std::stop_token answered) {
    if (!pause_unless_stopped(answered, limit)) return;
    timed_out = true;
    attempt.request_stop();
  });
  net::Request request{url};
  request.response_body = net::MemoryBody{4096};
  request.connect_timeout = limit;
  const auto sent = net::send(std::move(request), attempt.get_token());
  deadline.request_stop();
  deadline.join();
  if (!sent.ok()) {
    // The attempt was cut off by its own time limit, not by the application closing.
    if (timed_out && !stop.stop_requested()) return "the document server did not answer within " + duration_words(limit);
    return sent.error();
  }
  const auto& response = sent.value();
  if (!response.success()) return "its health check answered " + response.status_text();
  if (diagnostics::trimmed(text::utf8_lossy(response.body)) != "true") {
    return "not healthy yet: its health check answered " + quoted_answer(response) + " instead of \"true\"";
  }
  return std::nullopt;
}

// Tries until `refusal` says nothing, pausing longer after each failure; the last refusal when time is up.
Status poll(const Progress& progress, Clock::time_point deadline, const ReadinessLimits& limits,
            const std::function<std::optional<std::string>()>& refusal) {
  auto pause = limits.first_pause;
  for (;;) {
    auto reason = refusal();
    if (!reason) return Done{};
    if (progress.stop().stop_requested()) return Error{"Stopped: the application is closing"};
    // Rounded up: time is up only once the deadline has passed, not in its last millisecond.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= std::chrono::milliseconds(0)) return Error{*reason};
    if (!pause_unless_stopped(progress.stop(), std::min(pause, left))) {
      return Error{"Stopped: the application is closing"};
    }
    pause = next_pause(pause, limits);
  }
}

}  // namespace

std::chrono::milliseconds next_pause(std::chrono::milliseconds previous, const ReadinessLimits& limits) {
  return std::min(previous * 2, limits.longest_pause);
}

std::string duration_words(std::chrono::milliseconds duration) {
  const auto count = duration.count();
  const auto plural = [](long long n, std::string_view unit) {
    return std::to_string(n) + " " + std::string(unit) + (n == 1 ? "" : "s");
  };
  if (count % 60000 == 0 && count > 0) return plural(count / 60000, "minute");
  if (count % 1000 == 0) return plural(count / 1000, "second");
  return std::to_string(count) + " ms";
}

std::optional<std::string> health_problem(const Progress& progress, const std::string& health_url,
                                          const ReadinessLimits& limits) {
  if (auto engine = engine_refusal(progress, limits.attempt)) return engine;
  return server_refusal(health_url, limits.attempt, progress.stop());
}

Status wait_until_ready(const Progress& progress, const std::string& health_url, const ReadinessLimits& limits) {
  const auto deadline = Clock::now() + limits.total;
  const auto failed = [&](std::string_view what, const std::string& reason) -> Status {
    return diagnostics::logged_error(std::string(what) + " within " + duration_words(limits.total) + ": " + reason);
  };

  progress.waiting_step("Waiting for the container engine to answer...");
  if (auto engine = poll(progress, deadline, limits, [&] { return engine_refusal(progress, limits.attempt); });
      !engine.ok()) {
    // The engine is the toolchain's to start (or install): trying again starts there.
    progress.needs_first(Command::Toolchain);
    return failed("The container engine did not answer", engine.error());
  }
  progress.waiting_step("Waiting for the document server to answer at " + health_url + "...");
  if (auto server = poll(progress, deadline, limits, [&] { return server_refusal(health_url, limits.attempt, progress.stop()); });
      !server.ok()) {
    return failed("The document server was not ready", server.error());
  }
  log::log_to_file("The document server is ready");
  return Done{};
}

}  // namespace tessary::provisioning
