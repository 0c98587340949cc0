/*
 * Resolves both folders against a home folder, letting a user-dirs.dirs entry override the plain
 * default under it. The desktop lookup has an answer even without HOME, since its home falls back
 * to the user database and then to the root. The download folder needs HOME itself, and an
 * environment variable takes precedence over the file.
 */
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/folder_rules.hpp"
#include "platform/user_folders.hpp"

namespace tessary::platform {
namespace {

namespace fs = std::filesystem;

// $HOME, else the home the user database names, as the desktop's own libraries find it.
std::string home_folder(const settings::EnvironmentLookup& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also gives 0, so found is checked too; pw_dir points into buffer and
  // is copied by the return.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return "/";
}

// The folder user-dirs.dirs in the configuration folder names for `key`.
std::optional<std::string> user_dir(const settings::EnvironmentLookup& environment, std::string_view key,
                                    const std::string& home) {
  const auto config_home = environment("XDG_CONFIG_HOME");
  const fs::path config = config_home && !config_home->empty() ? fs::path(*config_home) : fs::path(home) / ".config";
  std::ifstream file(config / "user-dirs.dirs");
  // A file that cannot be opened reads as empty text, so no folder is named and the caller's
  // default stands.
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return xdg_user_dir(text, key, home);
}

}  // namespace

fs::path desktop_folder(const settings::EnvironmentLookup& environment) {
  const std::string home = home_folder(environment);
  if (auto named = user_dir(environment, "XDG_DESKTOP_DIR", home)) return *named;
  return fs::path(home) / "Desktop";
}

Result<fs::path> download_folder(const settings::EnvironmentLookup& environment) {
  const auto home = environment("HOME");
  if (!home || home->empty()) return Error{"Failed to locate the Downloads directory"};
  fs::path folder = *home + "/Downloads";
  if (auto configured = environment("XDG_DOWNLOAD_DIR"); configured && !configured->empty()) {
    folder = *configured;
  } else if (auto named = user_dir(environment, "XDG_DOWNLOAD_DIR", *home)) {
    folder = *named;
  }
  // With an error code a failed creation does not throw; the path is returned either way.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

}  // namespace tessary::platform
