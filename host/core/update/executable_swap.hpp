#pragma once
// Replaces the installed executable so that its path never names a half-written file: the new file is made
// complete beside it and renamed over it. The old one stays as "<name>.previous"; going back is one rename.
#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "result.hpp"

namespace tessary::update {

// Which file a path names, so the host can tell whether the installed executable is still the build it runs.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

// `replacement` and `staging` must lie on the installed executable's file system (the staging folder is
// made beside it). The replacement gets the old file's permission bits. `running` names the build this process
// runs: when the installed file is no longer it (an update was installed and not yet restarted into), the
// existing "previous" already holds the running build and is kept, so the way back is never lost. Any thread.
Status swap_executable(const std::filesystem::path& installed, const std::filesystem::path& replacement,
                       const std::filesystem::path& staging, std::optional<FileIdentity> running);

std::filesystem::path previous_executable(const std::filesystem::path& installed);

}  // namespace tessary::update
