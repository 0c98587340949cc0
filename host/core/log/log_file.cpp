#include "log/log_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/utf8.hpp"

namespace tessary::log {
namespace {

#ifdef __APPLE__
constexpr std::string_view kPlatformUsersDir = "/Users";
#else
constexpr std::string_view kPlatformUsersDir = "/home";
#endif

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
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

std::string log_file_path(const std::optional<std::string>& user, std::string_view users_dir) {
  const bool usable = user.has_value() && text::is_valid_utf8(*user);
  return std::string(users_dir) + "/" + (usable ? *user : std::string("unknown")) + "/Desktop/log.txt";
}

std::string log_file_path_from_environment() {
  const auto users_dir = environment("TESSARY_USERS_DIR");
  return log_file_path(environment("USER"), users_dir ? *users_dir : std::string(kPlatformUsersDir));
}

Status start_log_file(const std::string& path) {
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
  const std::string path = log_file_path_from_environment();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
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
