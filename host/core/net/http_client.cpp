#include "net/http_client.hpp"

#include <condition_variable>
#include <deque>
#include <future>
#include <limits>
#include <map>
#include <optional>
#include <mutex>
#include <thread>
#include <vector>

#include "log/log_file.hpp"
#include "net/curl_handles.hpp"
#include "net/easy_transfer.hpp"
#include "net/response_head.hpp"
#include "net/text_decoding.hpp"

namespace tessary::net {

std::string Response::status_text() const {
  const std::string_view shown = reason.empty() ? standard_reason_phrase(status) : std::string_view(reason);
  return shown.empty() ? std::to_string(status) : std::to_string(status) + " " + std::string(shown);
}

std::string Response::text() const { return decode_text(body, charset); }

std::string stalled_text(std::chrono::seconds low_speed_time) {
  const auto seconds = low_speed_time.count();
  return "the transfer stalled: less than 1 byte a second for " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds");
}

namespace {

const Error kCancelled{"The request was cancelled: the application is closing"};
const Error kNoClient{"Failed to create an HTTP client"};

// Nothing needs the thread until a socket, a timer of libcurl's, a new transfer or a stop request wakes it.
constexpr int kLongestWait = std::numeric_limits<int>::max();

// A `finished` that throws must not end the client's thread; what it owned (a call's responder) still answers
// as it is dropped.
void report(TransferFinished& finished, Result<Response> outcome) {
  try {
    finished(std::move(outcome));
  } catch (const std::exception& error) {
    log::log_to_file(std::string("An HTTP transfer's completion failed: ") + error.what());
  } catch (...) {
    log::log_to_file("An HTTP transfer's completion failed");
  }
}

struct Wake {
  CURLM* multi;
  void operator()() const { curl_multi_wakeup(multi); }
};

}  // namespace

struct HttpClient::State {
  struct Pending {
    Request request;
    std::stop_token stop;
    TransferFinished finished;
  };
  // Wakes the thread when a transfer's stop is requested, whether it runs or waits its turn.
  using StopWake = std::unique_ptr<std::stop_callback<Wake>>;
  struct Waiting {
    Pending pending;
    StopWake wake;
  };
  struct Running {
    std::unique_ptr<EasyTransfer> transfer;
    std::stop_token stop;
    TransferFinished finished;
    StopWake wake;  // gone before the transfer
  };

  explicit State(std::size_t most_at_once) : most_at_once(most_at_once) {}

  const std::size_t most_at_once;
  // Made on the client's own thread: the first handle sets up libcurl and TLS, which takes milliseconds that
  // the thread starting the application, the one that shows the window, does not wait for. Null until then,
  // and after that when libcurl could not make it.
  CurlMulti multi;
  bool multi_made = false;
  std::mutex mutex;
  std::condition_variable ended;
  std::vector<Pending> pending;
  bool stopping = false;
  bool thread_ended = false;

  StopWake wake_on_stop(const std::stop_token& stop) {
    return std::make_unique<std::stop_callback<Wake>>(stop, Wake{multi.get()});
  }

  void begin(Waiting started, std::map<CURL*, Running>& running) {
    started.wake.reset();
    Pending& request = started.pending;
    auto transfer = EasyTransfer::prepare(std::move(request.request));
    if (!transfer.ok()) return report(request.finished, Error{transfer.error()});
    CURL* handle = transfer.value()->handle();
    if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) {
      return report(request.finished, Error{"Failed to start an HTTP transfer"});
    }
    auto& entry = running[handle];
    entry = Running{std::move(transfer.value()), std::move(request.stop), std::move(request.finished), nullptr};
    entry.wake = wake_on_stop(entry.stop);
  }

  // Starts waiting transfers, oldest first, while there is room.
  void begin_waiting(std::deque<Waiting>& waiting, std::map<CURL*, Running>& running) {
    while (!waiting.empty() && running.size() < most_at_once) {
      Waiting next = std::move(waiting.front());
      waiting.pop_front();
      begin(std::move(next), running);
    }
  }

  void end(std::map<CURL*, Running>::iterator found, std::map<CURL*, Running>& running,
           std::optional<CURLcode> code) {
    Running ended_transfer = std::move(found->second);
    running.erase(found);
    ended_transfer.wake.reset();
    curl_multi_remove_handle(multi.get(), ended_transfer.transfer->handle());
    report(ended_transfer.finished, code ? ended_transfer.transfer->outcome(*code) : Result<Response>(kCancelled));
  }

  // Everything stopped (all of it once the client closes) ends with the cancellation; a waiting transfer's
  // place in the queue goes with it.
  void cancel_stopped(bool closing, std::deque<Waiting>& waiting, std::map<CURL*, Running>& running) {
    for (auto at = waiting.begin(); at != waiting.end();) {
      if (!closing && !at->pending.stop.stop_requested()) {
        ++at;
        continue;
      }
      at->wake.reset();
      report(at->pending.finished, kCancelled);
      at = waiting.erase(at);
    }
    for (auto at = running.begin(); at != running.end();) {
      const auto next = std::next(at);
      if (closing || at->second.stop.stop_requested()) end(at, running, std::nullopt);
      at = next;
    }
  }

  void run() {
    std::vector<Pending> refused;
    {
      CurlMulti made = new_curl_multi();
      std::lock_guard lock(mutex);
      multi = std::move(made);
      multi_made = true;
      if (!multi) refused.swap(pending);
    }
    if (!multi) {
      for (auto& request : refused) report(request.finished, kNoClient);
      return end_thread();
    }
    std::deque<Waiting> waiting;
    std::map<CURL*, Running> running;
    for (;;) {
      std::vector<Pending> started;
      bool closing;
      {
        std::lock_guard lock(mutex);
        started.swap(pending);
        closing = stopping;
      }
      for (auto& request : started) {
        auto wake = wake_on_stop(request.stop);
        waiting.push_back({std::move(request), std::move(wake)});
      }
      cancel_stopped(closing, waiting, running);
      if (closing) break;

      begin_waiting(waiting, running);
      int still_running = 0;
      curl_multi_perform(multi.get(), &still_running);
      int queued = 0;
      while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        if (const auto found = running.find(message->easy_handle); found != running.end()) {
          end(found, running, message->data.result);
        }
      }
      // A transfer started in an ended one's place is due at once: libcurl's timer makes the poll return.
      begin_waiting(waiting, running);
      curl_multi_poll(multi.get(), nullptr, 0, kLongestWait, nullptr);
    }
    end_thread();
  }

  void end_thread() {
    std::lock_guard lock(mutex);
    thread_ended = true;
    ended.notify_all();
  }

  // Returns with the lock held, so the caller can wait on `ended`.
  std::unique_lock<std::mutex> stop() {
    std::unique_lock lock(mutex);
    stopping = true;
    if (multi) curl_multi_wakeup(multi.get());
    return lock;
  }
};

HttpClient::HttpClient(std::size_t most_at_once)
    : state_(std::make_shared<State>(most_at_once)), thread_([state = state_] { state->run(); }) {}

HttpClient::~HttpClient() {
  {
    auto lock = state_->stop();
    state_->ended.wait(lock, [this] { return state_->thread_ended; });
  }
  thread_.join();
}

void HttpClient::start(Request request, std::stop_token stop, TransferFinished finished) {
  bool no_client;
  {
    std::lock_guard lock(state_->mutex);
    no_client = state_->multi_made && !state_->multi;
    if (!state_->stopping && !no_client) {
      state_->pending.push_back({std::move(request), std::move(stop), std::move(finished)});
      // Before the handle exists the thread has not looked at `pending` yet.
      if (state_->multi) curl_multi_wakeup(state_->multi.get());
      return;
    }
  }
  report(finished, no_client ? kNoClient : kCancelled);
}

bool HttpClient::shut_down(std::chrono::steady_clock::time_point deadline) {
  auto lock = state_->stop();
  return state_->ended.wait_until(lock, deadline, [this] { return state_->thread_ended; });
}

Result<Response> send(Request request, std::stop_token stop) {
  std::promise<Result<Response>> outcome;
  auto answered = outcome.get_future();
  HttpClient client;
  client.start(std::move(request), std::move(stop),
               [&outcome](Result<Response> result) { outcome.set_value(std::move(result)); });
  return answered.get();
}

}  // namespace tessary::net
