#include "provisioning/readiness.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "diagnostics/logged_error.hpp"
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
  if (const auto* failure = std::get_if<process::StartFailure>(&outcome)) return "docker: " + failure->description;
  const auto& ended = std::get<process::Ended>(outcome);
  if (ended.success) return std::nullopt;
  if (ended.cut_short) return "the container engine did not answer within " + std::to_string(limit.count()) + " ms";
  const std::string said = text::utf8_lossy(ended.standard_error);
  return "the container engine does not answer" + (said.empty() ? std::string() : ": " + said);
}

// Why the server did not answer successfully, or nothing when it did. A server that accepts the connection
// and then says nothing is given up after `limit` like one that cannot be reached.
std::optional<std::string> server_refusal(const std::string& url, std::chrono::milliseconds limit,
                                          const std::stop_token& stop) {
  std::stop_source attempt;
  const std::stop_callback closing(stop, [&attempt] { attempt.request_stop(); });
  std::jthread deadline([&attempt, limit](std::stop_token answered) {
    if (pause_unless_stopped(answered, limit)) attempt.request_stop();
  });
  net::Request request{url};
  request.response_body = net::MemoryBody{4096};
  request.connect_timeout = limit;
  const auto sent = net::send(std::move(request), attempt.get_token());
  deadline.request_stop();
  if (!sent.ok()) return sent.error();
  if (!sent.value().success()) return "it answered " + sent.value().status_text();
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

Status wait_until_ready(const Progress& progress, const std::string& health_url, const ReadinessLimits& limits) {
  const auto deadline = Clock::now() + limits.total;
  const auto total_seconds = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limits.total).count());
  const auto failed = [&](std::string_view what, const std::string& reason) -> Status {
    return diagnostics::logged_error(std::string(what) + " within " + total_seconds + " s: " + reason);
  };

  progress.waiting_step("Waiting for the container engine to answer...");
  if (auto engine = poll(progress, deadline, limits, [&] { return engine_refusal(progress, limits.attempt); });
      !engine.ok()) {
    return failed("The container engine did not answer", engine.error());
  }
  progress.waiting_step("Waiting for the document server to answer at " + health_url + "...");
  if (auto server = poll(progress, deadline, limits, [&] { return server_refusal(health_url, limits.attempt, progress.stop()); });
      !server.ok()) {
    return failed("The document server did not answer", server.error());
  }
  log::log_to_file("The document server is ready");
  return Done{};
}

}  // namespace tessary::provisioning
