/*
 * Bounds a blocking call by pairing it with a watch thread: the limit or the outer stop, whichever
 * comes first, requests the token the call was given, and the call's own return ends the watch.
 */
#include "secrets/answer_limit.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessary::secrets {

bool run_within(std::chrono::milliseconds limit, const std::stop_token& outer,
                const std::function<void(std::stop_token)>& call) {
  std::stop_source cut;
  const std::stop_callback forward(outer, [&cut] { cut.request_stop(); });
  bool reached = false;
  {
    std::jthread watch([&](std::stop_token finished) {
      std::mutex mutex;
      std::condition_variable_any wake;
      std::unique_lock lock(mutex);
      // The predicate never holds, so the wait ends only by the limit or by the jthread's stop
      // once `call` has returned.
      wake.wait_for(lock, finished, limit, [] { return false; });
      if (finished.stop_requested()) return;
      reached = true;
      cut.request_stop();
    });
    call(cut.get_token());
  }  // the watch is stopped and joined here, before `reached` is read
  return reached;
}

std::string describe_limit(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " seconds";
  return std::to_string(limit.count()) + " ms";
}

}  // namespace tessary::secrets
