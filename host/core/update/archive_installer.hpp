#pragma once
// Installs a release built for this system: every claim the version file makes is checked against a
// signature from a built-in key before anything is downloaded; the archive is downloaded into a staging folder
// beside the installed executable, checked against the signed size and digest, unpacked, and its executable
// swapped in.
#include <chrono>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "result.hpp"
#include "update/executable_swap.hpp"
#include "update/progress.hpp"
#include "update/version_file.hpp"

namespace tessary::update {

struct ArchiveRelease {
  std::string address;  // of the archive, with the access token
  std::string version;  // the version file's
  LinuxBuild build;
  std::filesystem::path installed_executable;  // the path the host was started from
  std::optional<FileIdentity> running_build;   // the file this process runs
  std::string running_version;
  std::string architecture;                    // this machine's
  std::vector<std::string> trusted_keys;       // raw Ed25519 public keys
  std::chrono::seconds download_low_speed_time;
};

// The executable every release archive holds at its root.
inline constexpr char kArchiveExecutable[] = "tessary-app";

// The name every staging folder starts with; one still there when the host starts was left by a process that
// ended mid-install.
inline constexpr char kStagingPrefix[] = ".tessary-app-update-";

// Disk space left free while the archive is downloaded and unpacked, for everything else on the system.
inline constexpr std::uint64_t kFreeSpaceMargin = std::uint64_t{16} << 20;

// Any thread; `stop` ends the download or the digest. Refusals begin "The update was refused: ". On any
// failure the installed executable is untouched and the staging folder is gone.
Status install_archive(const ArchiveRelease& release, const Progress& progress, std::stop_token stop);

// Removes the staging folders a process that ended mid-install left beside `installed_executable`. At start.
void remove_stale_staging(const std::filesystem::path& installed_executable);

}  // namespace tessary::update
