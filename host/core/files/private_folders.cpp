#include "files/private_folders.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace tessary::files {

std::error_code create_private_folders(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return {};
  const auto parent = folder.parent_path();
  if (!parent.empty() && parent != folder) {
    if (const auto above = create_private_folders(parent)) return above;
  }
  // Another process may make it meanwhile: then it is there, as asked.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  return {};
}

}  // namespace tessary::files
