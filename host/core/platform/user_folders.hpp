#pragma once
// The current user's folders by this platform's rules. One implementation per platform, chosen when building:
// user_folders_linux.cpp (the desktop's XDG user-dirs settings) and user_folders_macos.cpp (compiled only
// there). The environment is read through `environment`, so tests can give their own. Any thread.
#include <filesystem>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::platform {

// The desktop folder, which holds the log file; it need not exist yet.
std::filesystem::path desktop_folder(const settings::EnvironmentLookup& environment);

// The download folder, created when missing. Fails with "Failed to locate the Downloads directory" without a
// home.
Result<std::filesystem::path> download_folder(const settings::EnvironmentLookup& environment);

}  // namespace tessary::platform
