/*
 * Builds both folders from environment variables alone: the desktop from USER through the shared
 * rule, the downloads from HOME.
 */
#include <system_error>

#include "platform/folder_rules.hpp"
#include "platform/user_folders.hpp"

namespace tessary::platform {

std::filesystem::path desktop_folder(const settings::EnvironmentLookup& environment) {
  return users_desktop_folder(environment("USER"));
}

Result<std::filesystem::path> download_folder(const settings::EnvironmentLookup& environment) {
  const auto home = environment("HOME");
  if (!home || home->empty()) return Error{"Failed to locate the Downloads directory"};
  const std::filesystem::path folder = *home + "/Downloads";
  // A failed creation does not throw, and the path is returned all the same.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace tessary::platform
