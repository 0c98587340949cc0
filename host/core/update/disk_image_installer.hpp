#pragma once
// Installs a release's disk image: download into the user's download folder, verify, mount, copy the bundle it
// holds into the applications folder, unmount, delete the download. Where a step fails, what the earlier steps
// did stays (a failed verification alone deletes the download).
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>

#include "result.hpp"
#include "update/progress.hpp"

namespace tessary::update {

struct DiskImageRelease {
  std::string address;                         // of app.dmg, with the access token
  Result<std::string> expected_digest;         // from the version file, or why it could not be had
  std::filesystem::path download_folder;
};

// Any thread; waits for every program it starts, and ends the one running when `stop` is requested.
Status install_disk_image(const DiskImageRelease& release, const Progress& progress, std::stop_token stop = {});

// The third white-space separated field of hdiutil's first line that mentions "/Volumes".
Result<std::string> mount_point_from_attach_output(std::string_view attach_output);

// The first line of an ls listing that ends with ".app".
Result<std::string> first_application(std::string_view listing);

}  // namespace tessary::update
