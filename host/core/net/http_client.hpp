#pragma once
// One HTTP request over libcurl, with a client of its own: HTTP/1.1 (so the status line carries its reason
// phrase), redirects followed, server certificates verified, no overall time limit. Any thread; nothing is
// shared between calls.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "result.hpp"

namespace tessary::net {

// The response body collected in memory, at most `cap` bytes: a larger body ends the transfer.
struct MemoryBody {
  std::size_t cap;
};

// Receives the response body piece by piece as it arrives (a download to a file). An error value ends the
// transfer and becomes the response's body error.
using BodySink = std::function<Status(std::string_view piece)>;

// Fills `buffer` with the next piece of the request body and returns its length; 0 ends the body. An error
// value ends the transfer and becomes the request's error.
using BodySource = std::function<Result<std::size_t>(std::span<char> buffer)>;

struct Request {
  std::string url;
  // "Name: value" lines added to the request. They may hold credentials: nothing here ever logs them.
  std::vector<std::string> headers = {};
  // A POST whose body is streamed with chunked transfer, its length never announced; a GET when absent.
  std::optional<BodySource> post_body = std::nullopt;
  std::variant<MemoryBody, BodySink> response_body = MemoryBody{kDefaultBodyCap};

  static constexpr std::size_t kDefaultBodyCap = 16u << 20;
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

// The response once its head has arrived, or the error that came before it: libcurl's description, the body
// source's error, or the cancellation when `stop` is requested, which ends the transfer at once wherever it is.
Result<Response> send(const Request& request, std::stop_token stop);

}  // namespace tessary::net
