#pragma once
// Installs a release built for this system: the archive is downloaded into a staging folder beside the
// installed executable, verified before anything is unpacked, unpacked, and its executable swapped in.
#include <filesystem>
#include <stop_token>
#include <string>

#include "result.hpp"
#include "update/progress.hpp"
#include "update/version_file.hpp"

namespace tessary::update {

struct ArchiveRelease {
  std::string address;  // of the archive, with the access token
  LinuxBuild build;
  std::filesystem::path installed_executable;  // the path the host was started from
};

// The executable every release archive holds at its root.
inline constexpr char kArchiveExecutable[] = "tessary-app";

// Any thread; `stop` ends the download. On any failure the installed executable is untouched and the staging
// folder is gone.
Status install_archive(const ArchiveRelease& release, const Progress& progress, std::stop_token stop);

}  // namespace tessary::update
