/*
 * Streams one HTTP answer into a newly created file while counting its bytes against the declared
 * size. The body callback stops an answer that grows too long, and the checks after the transfer
 * sort out what went wrong, ending with the test for a short body.
 */
#include "update/file_download.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "files/regular_file.hpp"
#include "net/http_client.hpp"
#include "update/release_signature.hpp"

namespace tessary::update {

Status download_file(const std::string& address, const std::filesystem::path& destination, const DownloadLimit& limit,
                     std::stop_token stop) {
  const std::string label = "Failed to download the update: ";
  // O_EXCL refuses an existing file or symbolic link at this path, and 0600 keeps the download to
  // its owner.
  const files::FileDescriptor file(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (file.get() < 0) return Error{label + std::strerror(errno)};
  const std::string declared = std::to_string(limit.size) + " bytes";
  const std::string too_long = refusal("the download is longer than the declared " + declared).text;
  // Stays at or below limit.size, so the subtraction in the callback cannot wrap. With 8 of 10
  // bytes received, a piece of 2 passes and one of 3 is refused.
  std::uint64_t received = 0;
  const auto sent = net::send(
      {.url = address,
       .response_body =
           [&](std::string_view piece) -> Status {
             // Not one byte past the declared size reaches the disk.
             if (piece.size() > limit.size - received) return Error{too_long};
             if (auto written = files::write_all(file, piece); !written.ok()) return written;
             received += piece.size();
             if (limit.piece) limit.piece(received);
             return Done{};
           },
       .low_speed_time = limit.low_speed_time},
      std::move(stop));
  if (!sent.ok()) return Error{label + sent.error()};
  // Judged before the body error, so an error page longer than the declared size is still reported
  // by its status.
  if (!sent.value().success()) return Error{label + "status " + sent.value().status_text()};
  if (sent.value().body_error) {
    return Error{*sent.value().body_error == too_long ? too_long : label + *sent.value().body_error};
  }
  if (received != limit.size) {
    return refusal("the download ended after " + std::to_string(received) + " of the declared " + declared);
  }
  return Done{};
}

}  // namespace tessary::update
