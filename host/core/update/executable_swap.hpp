#pragma once
// Replaces the installed executable so that its path never names a half-written file: the new file is made
// complete beside it and renamed over it. The old one stays as "<name>.previous"; going back is one rename.
#include <filesystem>

#include "result.hpp"

namespace tessary::update {

// `replacement` and `staging` must lie on the installed executable's file system (the staging folder is
// made beside it). The replacement gets the old file's permission bits. Any thread.
Status swap_executable(const std::filesystem::path& installed, const std::filesystem::path& replacement,
                       const std::filesystem::path& staging);

std::filesystem::path previous_executable(const std::filesystem::path& installed);

}  // namespace tessary::update
