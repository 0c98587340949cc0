#pragma once
// The current user's download folder.
#include <filesystem>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::update {

// XDG_DOWNLOAD_DIR from the environment or from user-dirs.dirs in the configuration folder, else
// ~/Downloads; created when missing. Fails with "Failed to locate the Downloads directory" without a home.
Result<std::filesystem::path> download_folder(const settings::EnvironmentLookup& environment);

}  // namespace tessary::update
