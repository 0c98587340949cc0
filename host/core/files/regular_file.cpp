#include "files/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tessary::files {

Result<FileDescriptor> open_regular_file(const std::string& path) {
  // The system would silently open the part before a NUL: a different file than the one named.
  if (path.find('\0') != std::string::npos) return Error{std::strerror(EINVAL)};
  // Non-blocking so that opening a FIFO does not wait for a writer; reads of a regular file ignore the flag.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return Error{std::strerror(errno)};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return Error{std::strerror(errno)};
  if (S_ISDIR(status.st_mode)) return Error{std::strerror(EISDIR)};
  if (!S_ISREG(status.st_mode)) return Error{"Not a regular file"};
  return file;
}

namespace {

// What `read` read, read again when a signal interrupted it.
template <typename Read>
Result<std::size_t> retried(Read read) {
  for (;;) {
    const ssize_t count = read();
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return Error{std::strerror(errno)};
  }
}

}  // namespace

Result<std::size_t> read_some(const FileDescriptor& file, char* buffer, std::size_t size) {
  return retried([&] { return ::read(file.get(), buffer, size); });
}

Result<std::size_t> read_some_at(const FileDescriptor& file, char* buffer, std::size_t size, std::size_t offset) {
  return retried([&] { return ::pread(file.get(), buffer, size, static_cast<off_t>(offset)); });
}

Status write_all(const FileDescriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(file.get(), bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return Error{std::strerror(count < 0 ? errno : EIO)};
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return Done{};
}

std::size_t file_size(const FileDescriptor& file) {
  struct stat status {};
  return ::fstat(file.get(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

std::string read_up_to(const FileDescriptor& file, std::size_t limit) {
  std::string content;
  content.reserve(std::min(limit, file_size(file)));
  char buffer[65536];
  while (content.size() < limit) {
    const auto count = read_some(file, buffer, std::min(sizeof buffer, limit - content.size()));
    if (!count.ok() || count.value() == 0) break;
    content.append(buffer, count.value());
  }
  return content;
}

}  // namespace tessary::files
