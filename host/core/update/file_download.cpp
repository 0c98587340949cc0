#include "update/file_download.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "files/regular_file.hpp"
#include "net/http_client.hpp"

namespace tessary::update {

Status download_file(const std::string& address, const std::filesystem::path& destination, std::stop_token stop) {
  const std::string label = "Failed to download the update: ";
  const files::FileDescriptor file(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (file.get() < 0) return Error{label + std::strerror(errno)};
  const auto sent = net::send(
      {.url = address, .response_body = [&file](std::string_view piece) { return files::write_all(file, piece); }},
      std::move(stop));
  if (!sent.ok()) return Error{label + sent.error()};
  if (!sent.value().success()) return Error{label + "status " + sent.value().status_text()};
  if (sent.value().body_error) return Error{label + *sent.value().body_error};
  return Done{};
}

}  // namespace tessary::update
