/*
 * Resolves the running process's own executable through procfs; a failed lookup becomes an empty
 * path.
 */
#include "app/installed_executable.hpp"

namespace tessary::app {

std::filesystem::path installed_executable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace tessary::app
