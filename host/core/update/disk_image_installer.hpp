#pragma once
// Installs a release's disk image: download into the user's download folder, verify, mount, copy the bundle it
// holds into the applications folder, unmount, delete the download. Where a step fails, what the earlier steps
// did stays (a failed verification alone deletes the download).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"
#include "update/progress.hpp"

namespace tessary::update {

// A version file's top-level signature over the image, checked against the keys built in.
struct SignedImage {
  std::string version;
  std::string architecture;  // this machine's
  std::uint64_t size = 0;
  std::string signature;
  std::optional<std::string> key;
  std::vector<std::string> trusted_keys;
};

struct DiskImageRelease {
  std::string address;                         // of app.dmg, with the access token
  Result<std::string> expected_digest;         // from the version file, or why it could not be had
  std::filesystem::path download_folder;
  // When the version file signs the image, the download's size and digest must be the signed ones, by a
  // built-in key; a failure there is a failed verification too.
  std::optional<SignedImage> signed_image = std::nullopt;
};

// Any thread; waits for every program it starts, and ends the one running when `stop` is requested.
Status install_disk_image(const DiskImageRelease& release, const Progress& progress, std::stop_token stop = {});

// The third white-space separated field of hdiutil's first line that mentions "/Volumes".
Result<std::string> mount_point_from_attach_output(std::string_view attach_output);

// The first line of an ls listing that ends with ".app".
Result<std::string> first_application(std::string_view listing);

}  // namespace tessary::update
