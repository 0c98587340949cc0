#include "update/executable_swap.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tessary::update {
namespace {

Status failed(const std::string& step, const std::filesystem::path& path, int error) {
  return Error{"Failed to " + step + " " + path.string() + ": " + std::strerror(error)};
}

}  // namespace

std::filesystem::path previous_executable(const std::filesystem::path& installed) {
  auto previous = installed;
  previous += ".previous";
  return previous;
}

Status swap_executable(const std::filesystem::path& installed, const std::filesystem::path& replacement,
                       const std::filesystem::path& staging) {
  struct stat old_file {};
  if (::stat(installed.c_str(), &old_file) != 0) return failed("read", installed, errno);
  if (::chmod(replacement.c_str(), old_file.st_mode & 0777) != 0) return failed("set the permissions of", replacement, errno);

  // The old executable is copied aside first and renamed into place, so an earlier "previous" is replaced
  // whole and the installed path is never touched until the last step.
  const auto kept = staging / "previous";
  std::error_code error;
  std::filesystem::copy_file(installed, kept, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return Error{"Failed to keep a copy of " + installed.string() + ": " + error.message()};
  const auto previous = previous_executable(installed);
  if (std::rename(kept.c_str(), previous.c_str()) != 0) return failed("keep", previous, errno);
  if (std::rename(replacement.c_str(), installed.c_str()) != 0) return failed("replace", installed, errno);
  return Done{};
}

}  // namespace tessary::update
