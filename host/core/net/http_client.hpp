#pragma once
// HTTP requests over libcurl: HTTP/1.1 (so the status line carries its reason phrase), redirects followed,
// server certificates verified, a bounded wait for the connection, a transfer that stalls ended, and no overall
// time limit. Each request has a connection of its own; nothing is shared between requests.
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "net/file_form.hpp"
#include "result.hpp"

namespace tessary::net {

// The response body collected in memory, at most `cap` bytes: a larger body ends the transfer.
struct MemoryBody {
  std::size_t cap;
};

// Receives the response body piece by piece as it arrives (a download to a file). An error value ends the
// transfer and becomes the response's body error.
using BodySink = std::function<Status(std::string_view piece)>;

struct Request {
  std::string url;
  // "Name: value" lines added to the request. They may hold credentials: nothing here ever logs them.
  std::vector<std::string> headers = {};
  // A POST of this form, its length announced and its file read while it is sent; a GET when absent. A file
  // that cannot be read ends the transfer with "reading the file failed: " and the system's text.
  std::optional<FileForm> post_form = std::nullopt;
  std::variant<MemoryBody, BodySink> response_body = MemoryBody{kDefaultBodyCap};
  // A server that cannot be reached at all fails the request after this long.
  std::chrono::milliseconds connect_timeout = kDefaultConnectTimeout;
  // Once connected, a transfer may take as long as it takes while it moves, but one that moves less than a
  // byte a second (either way) for this long ends with stalled_text: a server that takes a connection and
  // never answers would otherwise hold it, and its descriptor, for ever. Whole seconds.
  std::chrono::seconds low_speed_time = kDefaultLowSpeedTime;

  static constexpr std::size_t kDefaultBodyCap = 16u << 20;
  static constexpr std::chrono::milliseconds kDefaultConnectTimeout = std::chrono::seconds(30);
  static constexpr std::chrono::seconds kDefaultLowSpeedTime = std::chrono::seconds(60);
};

// "the transfer stalled: less than 1 byte a second for 60 seconds"
std::string stalled_text(std::chrono::seconds low_speed_time);

struct Response {
  long status = 0;
  std::string reason;        // as the server sent it; empty when its status line had none
  std::string media_type;    // of Content-Type, lower case; empty when not declared
  std::string charset;       // of Content-Type, as declared; empty when not declared
  std::string body;          // MemoryBody only
  bool body_over_cap = false;  // MemoryBody only: the body was larger than the cap; `body` holds its start
  // The response head arrived but its body did not arrive whole: the client's text, the sink's error, or a
  // note that the body was larger than the cap.
  std::optional<std::string> body_error;

  bool success() const { return status >= 200 && status <= 299; }
  // "404 Not Found"; the registered phrase of the code when the status line had none.
  std::string status_text() const;
  // The body as UTF-8 text by the declared charset, invalid sequences replaced.
  std::string text() const;
};

// The response once its head has arrived, or the error that came before it: libcurl's description, the form's
// read error, or the cancellation.
using TransferFinished = std::function<void(Result<Response> outcome)>;

// Drives every transfer it is given on one thread of its own, so that a transfer waiting on a slow or silent
// server holds no thread anything else needs, however many wait. At most `most_at_once` transfers run at once
// (each holds a connection, a descriptor); the rest wait their turn in the order started, holding nothing but
// memory. Idle, the thread sleeps.
class HttpClient {
 public:
  static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

  explicit HttpClient(std::size_t most_at_once = kUnbounded);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  // Cancels every transfer and waits for their `finished` calls to return.
  ~HttpClient();

  // Starts `request`, or queues it behind the running ones. `finished` is called once with the outcome, on the
  // client's thread; so are the request's body sink and its form's opener, and everything they and `finished`
  // use must stay alive until then. When `stop` is requested the transfer ends at once, wherever it is (also
  // while it waits its turn), with the cancellation. Once the client is shut down,
  // `finished` hears the cancellation at once, on the caller's thread; once libcurl has failed to make the
  // client's handle, that failure. Any thread.
  void start(Request request, std::stop_token stop, TransferFinished finished);

  // Cancels every transfer and waits until `deadline` for their `finished` calls to return. A `finished` still
  // busy then is left to end on its own: the process is ending. Returns whether all ended in time. Any thread
  // but the client's own.
  bool shut_down(std::chrono::steady_clock::time_point deadline);

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::thread thread_;
};

// Sends `request` on a client of its own and waits for the outcome: for a caller with a thread to spare. A stop
// request ends the transfer at once. Any thread.
Result<Response> send(Request request, std::stop_token stop);

}  // namespace tessary::net
