#include "update/file_download.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/http_client.hpp"

namespace tessary::update {
namespace {

class WritableFile {
 public:
  explicit WritableFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) {}
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;
  ~WritableFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

  Status write(std::string_view piece) const {
    while (!piece.empty()) {
      const ssize_t wrote = ::write(fd_, piece.data(), piece.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return Error{std::strerror(errno)};
      piece.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return Done{};
  }

 private:
  int fd_;
};

}  // namespace

Status download_file(const std::string& address, const std::filesystem::path& destination, std::stop_token stop) {
  const std::string label = "Failed to download the update: ";
  const WritableFile file(destination);
  if (file.get() < 0) return Error{label + std::strerror(errno)};
  net::Request request;
  request.url = address;
  request.response_body = net::BodySink([&file](std::string_view piece) { return file.write(piece); });
  const auto sent = net::send(request, std::move(stop));
  if (!sent.ok()) return Error{label + sent.error()};
  if (!sent.value().success()) return Error{label + "status " + sent.value().status_text()};
  if (sent.value().body_error) return Error{label + *sent.value().body_error};
  return Done{};
}

}  // namespace tessary::update
