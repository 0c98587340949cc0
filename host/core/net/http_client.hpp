#pragma once
// HTTP requests over libcurl: HTTP/1.1 (so the status line carries its reason phrase), redirects followed,
// server certificates verified, a bounded wait for the connection and no overall time limit. Each request
// has a connection of its own; nothing is shared between requests.
#include <chrono>
#include <cstddef>
#include <functional>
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
  // A server that cannot be reached at all fails the request after this long. Once connected, a transfer
  // may take as long as it takes.
  std::chrono::milliseconds connect_timeout = kDefaultConnectTimeout;

  static constexpr std::size_t kDefaultBodyCap = 16u << 20;
  static constexpr std::chrono::milliseconds kDefaultConnectTimeout = std::chrono::seconds(30);
};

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
// server holds no thread anything else needs, however many wait. Idle, the thread sleeps.
class HttpClient {
 public:
  HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  // Cancels every transfer and waits for their `finished` calls to return.
  ~HttpClient();

  // Starts `request`. `finished` is called once with the outcome, on the client's thread; so is the request's
  // body sink, and everything it and `finished` use must stay alive until then. When `stop` is
  // requested the transfer ends at once, wherever it is, with the cancellation. Once the client is shut down,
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
