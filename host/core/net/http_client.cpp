#include "net/http_client.hpp"

#include <mutex>
#include <optional>
#include <stop_token>

#include "net/curl_handles.hpp"
#include "net/response_head.hpp"
#include "net/text_decoding.hpp"

namespace tessary::net {

CurlEasy new_curl_easy() {
  // curl_global_init is not safe to race with itself or with the first easy handles.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return CurlEasy(curl_easy_init());
}

std::string Response::status_text() const {
  const std::string_view shown = reason.empty() ? standard_reason_phrase(status) : std::string_view(reason);
  return shown.empty() ? std::to_string(status) : std::to_string(status) + " " + std::string(shown);
}

std::string Response::text() const { return decode_text(body, charset); }

namespace {

// POST bodies are read from their source in pieces of this size.
constexpr long kUploadBufferSize = 256 * 1024;
constexpr long kMaxRedirects = 10;

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string size_text(std::size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// What the callbacks of one transfer share.
struct Transfer {
  const Request& request;
  Response response;
  // Set on the blank line that ends a head; an interim 1xx head or a redirect being followed is not final.
  bool final_head = false;
  bool location_seen = false;
  std::optional<std::string> source_error;
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  if (auto status_line = parse_status_line(line)) {
    transfer.response = Response{};
    transfer.response.status = status_line->status;
    transfer.response.reason = std::move(status_line->reason);
    transfer.final_head = false;
    transfer.location_seen = false;
  } else if (line == "\r\n" || line == "\n") {
    const long status = transfer.response.status;
    transfer.final_head = status >= 200 && !(is_followed_redirect(status) && transfer.location_seen);
  } else if (const auto type = header_value(line, "Content-Type")) {
    auto parsed = parse_content_type(*type);
    transfer.response.media_type = std::move(parsed.media_type);
    transfer.response.charset = std::move(parsed.charset);
  } else if (header_value(line, "Location")) {
    transfer.location_seen = true;
  }
  return size * count;
}

// Returning less than the piece's length makes libcurl end the transfer with a write error.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  auto& response = transfer.response;
  const std::string_view piece(data, size * count);
  if (const auto* memory = std::get_if<MemoryBody>(&transfer.request.response_body)) {
    if (piece.size() > memory->cap - response.body.size()) {
      response.body.append(piece.substr(0, memory->cap - response.body.size()));
      response.body_over_cap = true;
      response.body_error = "the response body is larger than " + size_text(memory->cap);
      return 0;
    }
    response.body.append(piece);
    return piece.size();
  }
  const auto written = std::get<BodySink>(transfer.request.response_body)(piece);
  if (!written.ok()) {
    response.body_error = written.error();
    return 0;
  }
  return piece.size();
}

size_t on_request_body(char* buffer, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const auto filled = (*transfer.request.post_body)(std::span<char>(buffer, size * count));
  if (!filled.ok()) {
    transfer.source_error = filled.error();
    return CURL_READFUNC_ABORT;
  }
  return filled.value();
}

// libcurl's detailed text when it wrote one ("Failed to connect to ... port 80 after 0 ms: Couldn't connect to
// server"), else the general text of the code.
std::string curl_error_text(CURLcode code, const char* detail) {
  return detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
}

// Runs the transfer to its end, or nullopt as soon as `stop` is requested: a stop wakes the wait at once, so a
// server that never answers holds nothing up.
std::optional<CURLcode> perform(CURL* handle, const std::stop_token& stop) {
  const CurlMulti multi(curl_multi_init());
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_FAILED_INIT;
  std::optional<CURLcode> result;
  {
    // Declared after `multi`: gone before it, so the wakeup never reaches a cleaned-up handle.
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
    int running = 1;
    while (!stop.stop_requested()) {
      if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      if (running == 0) {
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
        result = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
        break;
      }
      curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
  }
  curl_multi_remove_handle(multi.get(), handle);
  return result;
}

}  // namespace

Result<Response> send(const Request& request, std::stop_token stop) {
  const CurlEasy easy = new_curl_easy();
  if (!easy) return Error{"Failed to create an HTTP client"};
  CURL* handle = easy.get();
  Transfer transfer{request, {}, false, false, std::nullopt};
  char detail[CURL_ERROR_SIZE] = "";

  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

  CurlList headers;
  const auto add_header = [&headers](const std::string& line) {
    curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
    if (longer == nullptr) return false;
    headers.release();
    headers.reset(longer);
    return true;
  };
  bool headers_built = true;
  for (const auto& line : request.headers) headers_built = headers_built && add_header(line);
  if (request.post_body) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, on_request_body);
    curl_easy_setopt(handle, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
    // No "Expect: 100-continue": waiting for the interim answer only delays the body.
    headers_built = headers_built && add_header("Transfer-Encoding: chunked") && add_header("Expect:");
  }
  if (!headers_built) return Error{"Failed to build the request headers"};
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  const auto performed = perform(handle, stop);
  if (!performed) return Error{"The request was cancelled: the application is closing"};
  const CURLcode code = *performed;
  if (code == CURLE_OK) {
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &transfer.response.status);
    return std::move(transfer.response);
  }
  if (transfer.final_head) {
    if (!transfer.response.body_error) transfer.response.body_error = curl_error_text(code, detail);
    return std::move(transfer.response);
  }
  if (transfer.source_error) return Error{*transfer.source_error};
  return Error{curl_error_text(code, detail)};
}

}  // namespace tessary::net
