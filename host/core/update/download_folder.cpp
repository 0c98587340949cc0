/*
 * Picks the download folder from several sources in order, then creates it. A non-empty
 * environment variable wins; otherwise the quoted assignment in user-dirs.dirs is read, and the
 * folder under the home stays when neither gives a path. The home is checked first, so it is
 * required even when the variable is set.
 */
#include "update/download_folder.hpp"

#include <fstream>
#include <optional>
#include <string>

namespace tessary::update {
namespace {

constexpr char kKey[] = "XDG_DOWNLOAD_DIR";

// user-dirs.dirs holds shell assignments such as XDG_DOWNLOAD_DIR="$HOME/Downloads"; only that one form,
// an absolute path or one under $HOME, is meaningful to other readers of the file too.
std::optional<std::string> from_user_dirs(const std::filesystem::path& file, const std::string& home) {
  std::ifstream input(file);
  std::string line;
  const std::string prefix = std::string(kKey) + "=\"";
  while (std::getline(input, line)) {
    // The length test drops a line that ends at its opening quote.
    // XDG_DOWNLOAD_DIR="$HOME/Downloads" has 34 characters, 18 of them prefix, so the 15 between
    // the quotes are taken.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (value.empty() || value.front() != '/') return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

Result<std::filesystem::path> download_folder(const settings::EnvironmentLookup& environment) {
  const auto home = environment("HOME");
  if (!home || home->empty()) return Error{"Failed to locate the Downloads directory"};
  std::filesystem::path folder = *home + "/Downloads";
  if (auto configured = environment(kKey); configured && !configured->empty()) {
    folder = *configured;
  } else {
    const auto config_home = environment("XDG_CONFIG_HOME");
    const std::filesystem::path config =
        config_home && !config_home->empty() ? *config_home : *home + "/.config";
    if (auto listed = from_user_dirs(config / "user-dirs.dirs", *home)) folder = *listed;
  }
  // A failed creation is not reported: the path is returned all the same, and the caller meets the
  // error when it writes there.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace tessary::update
