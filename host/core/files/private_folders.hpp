#pragma once
// Folders the host makes for its own files are the user's alone (mode 0700), as the XDG base directory rules
// ask of every folder they name; folders that exist already keep their mode.
#include <filesystem>
#include <system_error>

namespace tessary::files {

// Makes `folder` and each missing folder above it, mode 0700. An existing folder is success.
std::error_code create_private_folders(const std::filesystem::path& folder);

}  // namespace tessary::files
