/*
 * Keeps one search path for the whole process behind a reader-writer lock, and resolves program
 * names against a path its caller hands over. The shared copy is seeded from PATH on first use and
 * changes afterwards only through the setter. The lookup touches no shared state, so it takes no
 * lock.
 */
#include "process/search_path.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace tessary::process {
namespace {

// What glibc's execvp uses when PATH is unset.
constexpr std::string_view kDefaultPath = "/bin:/usr/bin";

struct SharedPath {
  std::shared_mutex mutex;
  std::string value;
};

SharedPath& shared_path() {
  // Built in place, since a mutex can be neither copied nor moved; the language runs the
  // initializer once even when several threads arrive together.
  static SharedPath path{{}, [] {
    const char* environment = std::getenv("PATH");
    return environment != nullptr ? std::string(environment) : std::string(kDefaultPath);
  }()};
  return path;
}

}  // namespace

std::string search_path() {
  auto& path = shared_path();
  std::shared_lock lock(path.mutex);
  return path.value;
}

void set_search_path(std::string value) {
  auto& path = shared_path();
  std::unique_lock lock(path.mutex);
  path.value = std::move(value);
}

Result<std::string> locate_program(std::string_view name, std::string_view path) {
  if (name.empty()) return Error{std::strerror(ENOENT)};
  if (name.find('/') != std::string_view::npos) return std::string(name);
  int error = ENOENT;
  for (std::size_t start = 0;;) {
    // Without a further colon the end is the path's size: "/a:/b" gives the ends 2 and 5, and
    // "/a:" gives a last, empty entry.
    const std::size_t end = std::min(path.find(':', start), path.size());
    const std::string_view folder = path.substr(start, end - start);
    std::string candidate = folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      error = EACCES;  // as execvp: remembered, and the search goes on
    }
    if (end == path.size()) break;
    start = end + 1;
  }
  // Named, since the text reaches the user, who must know which program to install.
  if (error == ENOENT) return Error{std::string(name) + " is not installed or not on PATH"};
  return Error{std::string(name) + " is on PATH but may not be run: " + std::strerror(error)};
}

}  // namespace tessary::process
