#pragma once
// HTTP servers on 127.0.0.1 for tests, stopped when the test ends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tessary::testing {

// A cpp-httplib server on a free loopback port; register routes on server() before start().
class LocalHttpServer {
 public:
  httplib::Server& server() { return server_; }
  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalHttpServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A request as it arrived, its body unframed.
struct ReceivedRequest {
  std::string method;
  std::string target;
  std::string head;  // the request line and header lines, exactly as sent
  std::string body;
  bool chunked = false;

  // The value of the first header of that name (compared without regard to case), or "".
  std::string header(std::string_view name) const {
    std::size_t line = head.find("\r\n");
    while (line != std::string::npos && line + 2 < head.size()) {
      const auto start = line + 2;
      line = head.find("\r\n", start);
      const auto text = std::string_view(head).substr(start, line - start);
      const auto colon = text.find(':');
      if (colon == std::string_view::npos || colon != name.size()) continue;
      if (!std::equal(name.begin(), name.end(), text.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        continue;
      auto value = text.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    return {};
  }
};

// A loopback server of raw bytes, one connection at a time, that stops by itself when the test ends.
// Without a handler it accepts connections (in the kernel) and never answers. With one, it reads each
// request whole (Content-Length or chunked) and sends back whatever bytes the handler returns (any status
// line, any framing), then closes the connection.
class RawHttpServer {
 public:
  using Handler = std::function<std::string(const ReceivedRequest&)>;

  RawHttpServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Room for hundreds of connections that the kernel accepts while nobody answers them.
    ::listen(socket_, 512);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RawHttpServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(socket_);
  }
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void answer_with(std::string bytes) {
    handle_with([bytes = std::move(bytes)](const ReceivedRequest&) { return bytes; });
  }

  void handle_with(Handler handler) {
    thread_ = std::thread([this, handler = std::move(handler)] {
      while (!stopping_) {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Connection reader{connection, {}};
        if (auto request = reader.read_request()) reader.send_all(handler(*request));
        ::close(connection);
      }
    });
  }

 private:
  struct Connection {
    int fd;
    std::string buffered;

    bool fill() {
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, 5000) <= 0) return false;
      char buffer[65536];
      const auto n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      buffered.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    std::optional<std::string> take_until(std::string_view end) {
      std::size_t at;
      while ((at = buffered.find(end)) == std::string::npos) {
        if (!fill()) return std::nullopt;
      }
      std::string taken = buffered.substr(0, at);
      buffered.erase(0, at + end.size());
      return taken;
    }
    std::optional<std::string> take(std::size_t count) {
      while (buffered.size() < count) {
        if (!fill()) return std::nullopt;
      }
      std::string taken = buffered.substr(0, count);
      buffered.erase(0, count);
      return taken;
    }
    std::optional<ReceivedRequest> read_request() {
      ReceivedRequest request;
      auto head = take_until("\r\n\r\n");
      if (!head) return std::nullopt;
      request.head = *head + "\r\n";
      const auto first_space = head->find(' ');
      request.method = head->substr(0, first_space);
      request.target = head->substr(first_space + 1, head->find(' ', first_space + 1) - first_space - 1);
      request.chunked = request.header("Transfer-Encoding") == "chunked";
      if (request.chunked) {
        for (;;) {
          const auto size_line = take_until("\r\n");
          if (!size_line) return std::nullopt;
          const auto size = std::stoul(*size_line, nullptr, 16);
          const auto data = take(size + 2);
          if (!data) return std::nullopt;
          if (size == 0) break;
          request.body.append(*data, 0, size);
        }
      } else if (const auto length = request.header("Content-Length"); !length.empty()) {
        auto body = take(std::stoul(length));
        if (!body) return std::nullopt;
        request.body = std::move(*body);
      }
      return request;
    }
    void send_all(const std::string& bytes) const {
      for (std::size_t sent = 0; sent < bytes.size();) {
        const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
      }
    }
  };

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// A whole HTTP/1.1 answer with the given status line's code and reason.
inline std::string http_answer(int status, std::string_view reason, std::string_view content_type,
                               std::string_view body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\nContent-Type: " +
         std::string(content_type) + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + std::string(body);
}

}  // namespace tessary::testing
