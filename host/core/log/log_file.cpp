#include "log/log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/user_folders.hpp"

namespace tessary::log {
namespace {

std::string parent_folder(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

const std::string& log_file_path() {
  static const std::string path = (platform::desktop_folder(settings::process_environment) / "log.txt").string();
  return path;
}

Status start_log_file(const std::string& path) {
  // Minimal installs have no desktop folder. Only the last level is made: a missing home is not ours to create.
  if (::mkdir(parent_folder(path).c_str(), 0700) != 0 && errno != EEXIST) {
    return Error{"Failed to create log file: " + std::string(std::strerror(errno))};
  }
  // O_APPEND: every write of either stream lands at the end of the file, so they never overwrite
  // the lines log_to_file appends through its own descriptor.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return Error{"Failed to create log file: " + std::string(std::strerror(errno))};

  // Standard output is written out line by line, to the terminal now and to the file after the switch;
  // the mode is set before the first write, as the C library requires.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  std::fputs("Redirecting stdout to log file\n", stdout);
  std::fputs("Redirecting stderr to log file\n", stderr);
  std::fflush(stdout);
  std::fflush(stderr);

  // A failed redirection leaves the process with the streams it started with.
  ::dup2(fd, STDOUT_FILENO);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  return Done{};
}

void log_to_file(std::string_view message) {
  const int fd = ::open(log_file_path().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::fprintf(stderr, "Failed to open log file: %s\n", std::strerror(errno));
    return;
  }
  // One write for the line and its break, so concurrent callers do not split each other's lines.
  std::string line(message);
  line.push_back('\n');
  if (!write_all(fd, line)) std::fprintf(stderr, "Failed to write to log file: %s\n", std::strerror(errno));
  ::close(fd);
}

}  // namespace tessary::log
