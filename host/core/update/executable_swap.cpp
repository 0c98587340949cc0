/*
 * Swaps a new executable into the installed path by renames, keeping a copy of the old one for the
 * way back. The steps run in a fixed order: permissions, then the kept copy, then the final
 * rename. A failure before the last step leaves the installed path as it was, though the kept copy
 * may already be replaced.
 */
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

// Appends to the whole file name, so "app" gives "app.previous" in the same folder, which a rename
// can reach.
std::filesystem::path previous_executable(const std::filesystem::path& installed) {
  auto previous = installed;
  previous += ".previous";
  return previous;
}

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

Status swap_executable(const std::filesystem::path& installed, const std::filesystem::path& replacement,
                       const std::filesystem::path& staging, std::optional<FileIdentity> running) {
  struct stat old_file {};
  if (::stat(installed.c_str(), &old_file) != 0) return failed("read", installed, errno);
  // The mask keeps only the nine permission bits: mode 0100755 gives 0755.
  if (::chmod(replacement.c_str(), old_file.st_mode & 0777) != 0) return failed("set the permissions of", replacement, errno);
  const auto previous = previous_executable(installed);
  // Suppose build A runs and B was installed over it: "previous" holds A, and copying B there
  // would lose it. Without a known running build, the installed file is copied.
  const bool running_build_kept = running && !(FileIdentity{old_file.st_dev, old_file.st_ino} == *running) &&
                                  std::filesystem::exists(previous);
  if (!running_build_kept) {
    // The old executable is copied aside first and renamed into place, so an earlier "previous" is replaced
    // whole and the installed path is never touched until the last step.
    const auto kept = staging / "previous";
    std::error_code error;
    std::filesystem::copy_file(installed, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return Error{"Failed to keep a copy of " + installed.string() + ": " + error.message()};
    if (std::rename(kept.c_str(), previous.c_str()) != 0) return failed("keep", previous, errno);
  }
  if (std::rename(replacement.c_str(), installed.c_str()) != 0) return failed("replace", installed, errno);
  return Done{};
}

}  // namespace tessary::update
