#include "net/easy_transfer.hpp"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <variant>

#include "files/regular_file.hpp"
#include "net/mime_form.hpp"
#include "net/response_head.hpp"

namespace tessary::net {

namespace {

// Forms are read from their file in pieces of this size.
constexpr long kUploadBufferSize = 256 * 1024;
constexpr long kMaxRedirects = 10;

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string size_text(std::size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// libcurl's detailed text when it wrote one ("Failed to connect to ... port 80 after 0 ms: Couldn't connect to
// server"), else the general text of the code.
std::string curl_error_text(CURLcode code, const char* detail) {
  return detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
}

}  // namespace

// What the callbacks of one transfer share.
struct EasyTransfer::Progress {
  const Request& request;
  Response response;
  // Set on the blank line that ends a head; an interim 1xx head or a redirect being followed is not final.
  bool final_head = false;
  bool location_seen = false;
  // From the moment a connection is made until a redirect leaves it: a time-out now can only be the low-speed
  // limit, the connect limit having passed.
  bool connected = false;
  // Why the system gave no socket (descriptors ran out), which libcurl's own text leaves out; 0 when it gave one.
  int socket_error = 0;
};

namespace {

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& progress = *static_cast<EasyTransfer::Progress*>(user);
  const std::string_view line(data, size * count);
  if (auto status_line = parse_status_line(line)) {
    progress.response = Response{};
    progress.response.status = status_line->status;
    progress.response.reason = std::move(status_line->reason);
    progress.final_head = false;
    progress.location_seen = false;
  } else if (line == "\r\n" || line == "\n") {
    const long status = progress.response.status;
    const bool redirected = is_followed_redirect(status) && progress.location_seen;
    progress.final_head = status >= 200 && !redirected;
    if (redirected) progress.connected = false;
  } else if (const auto type = header_value(line, "Content-Type")) {
    auto parsed = parse_content_type(*type);
    progress.response.media_type = std::move(parsed.media_type);
    progress.response.charset = std::move(parsed.charset);
  } else if (header_value(line, "Location")) {
    progress.location_seen = true;
  }
  return size * count;
}

// Sockets are made here rather than by libcurl to learn why one could not be. Close-on-exec: a program the host
// starts must not inherit a connection.
curl_socket_t open_socket(void* user, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t made = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  static_cast<EasyTransfer::Progress*>(user)->socket_error = made == CURL_SOCKET_BAD ? errno : 0;
  return made;
}

int on_connected(void* user, char*, char*, int, int) {
  static_cast<EasyTransfer::Progress*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

// Returning less than the piece's length makes libcurl end the transfer with a write error.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& progress = *static_cast<EasyTransfer::Progress*>(user);
  auto& response = progress.response;
  const std::string_view piece(data, size * count);
  if (const auto* memory = std::get_if<MemoryBody>(&progress.request.response_body)) {
    if (piece.size() > memory->cap - response.body.size()) {
      response.body.append(piece.substr(0, memory->cap - response.body.size()));
      response.body_over_cap = true;
      response.body_error = "the response body is larger than " + size_text(memory->cap);
      return 0;
    }
    response.body.append(piece);
    return piece.size();
  }
  const auto written = std::get<BodySink>(progress.request.response_body)(piece);
  if (!written.ok()) {
    response.body_error = written.error();
    return 0;
  }
  return piece.size();
}

}  // namespace

EasyTransfer::EasyTransfer(Request request)
    : request_(std::move(request)), progress_(std::make_unique<Progress>(request_)), easy_(new_curl_easy()) {}

EasyTransfer::~EasyTransfer() = default;

Result<std::unique_ptr<EasyTransfer>> EasyTransfer::prepare(Request request) {
  std::unique_ptr<EasyTransfer> transfer(new EasyTransfer(std::move(request)));
  CURL* handle = transfer->easy_.get();
  if (handle == nullptr) return Error{"Failed to create an HTTP client"};
  const Request& wanted = transfer->request_;
  Progress* progress = transfer->progress_.get();

  curl_easy_setopt(handle, CURLOPT_URL, wanted.url.c_str());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer->detail_);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(wanted.connect_timeout.count()));
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(wanted.low_speed_time.count()));
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, open_socket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, progress);
  curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, on_connected);
  curl_easy_setopt(handle, CURLOPT_PREREQDATA, progress);
  // Every request has a connection of its own, as if it had a client of its own.
  curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, progress);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, progress);

  const auto add_header = [&headers = transfer->headers_](const std::string& line) {
    return append_line(headers, line);
  };
  bool headers_built = true;
  for (const auto& line : wanted.headers) headers_built = headers_built && add_header(line);
  if (wanted.post_form) {
    const auto& form = *wanted.post_form;
    auto opened = form.open();
    if (!opened.ok()) return Error{opened.error()};
    const auto& file = *(transfer->form_file_ = std::move(opened.value()));
    auto& content = transfer->form_content_.emplace(file, files::file_size(file));
    auto mime = mime_form(handle, form, content);
    if (!mime.ok()) return Error{mime.error()};
    transfer->form_ = std::move(mime.value());
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, transfer->form_.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
    // No "Expect: 100-continue": waiting for the interim answer only delays the body.
    headers_built = headers_built && add_header("Expect:");
  }
  if (!headers_built) return Error{"Failed to build the request headers"};
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer->headers_.get());
  return transfer;
}

Result<Response> EasyTransfer::outcome(CURLcode code) {
  auto& progress = *progress_;
  if (code == CURLE_OK) {
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &progress.response.status);
    return std::move(progress.response);
  }
  std::string text = code == CURLE_OPERATION_TIMEDOUT && progress.connected ? stalled_text(request_.low_speed_time)
                                                                            : curl_error_text(code, detail_);
  if (code == CURLE_COULDNT_CONNECT && progress.socket_error != 0) {
    text += ": " + std::string(std::strerror(progress.socket_error));
  }
  if (progress.final_head) {
    if (!progress.response.body_error) progress.response.body_error = text;
    return std::move(progress.response);
  }
  if (form_content_ && form_content_->error()) return Error{*form_content_->error()};
  return Error{text};
}

}  // namespace tessary::net
