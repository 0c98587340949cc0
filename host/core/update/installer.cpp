/*
 * Chooses between two ways to install a release and hands the work to the matching installer. A
 * readable version file that lists an archive for this architecture leads to the archive;
 * otherwise the disk image is tried where hdiutil can be found. Both routes get their address from
 * the release server and pass the caller's progress and stop token on.
 */
#include "update/installer.hpp"

#include <sys/utsname.h>

#include "platform/user_folders.hpp"
#include "process/search_path.hpp"
#include "update/archive_installer.hpp"
#include "update/disk_image_installer.hpp"
#include "update/version_file.hpp"

namespace tessary::update {
namespace {

// Looked up where the program runner would look, which follows the login shell's PATH once imported.
bool can_start(const std::string& program) {
  return process::locate_program(program, process::search_path()).ok();
}

Status install_from_disk_image(const ReleaseServer& server, const Result<nlohmann::json>& version_file,
                               const InstallPlaces& places, const Progress& progress, std::stop_token stop) {
  auto folder = platform::download_folder(places.environment);
  if (!folder.ok()) return Error{folder.error()};
  // A digest that could not be had travels inside the release as an error, so the installer
  // reports it as a failed verification and not as a failure here.
  DiskImageRelease release{media_address(server, "app.dmg"),
                           version_file.ok() ? disk_image_digest(version_file.value()) : Error{version_file.error()},
                           folder.value()};
  if (version_file.ok()) {
    const auto image = disk_image_signature(version_file.value());
    // A signature entry that cannot be read replaces even a good digest with its error, so a
    // damaged entry is not treated like an unsigned image. A version file without a signature
    // leaves signed_image empty, and the digest stands alone.
    if (!image.ok()) release.expected_digest = Error{image.error()};
    else if (image.value()) {
      const auto version = latest_version(version_file.value());
      release.signed_image = SignedImage{version.ok() ? version.value() : "", places.architecture,
                                         image.value()->size, image.value()->signature, image.value()->key,
                                         places.trusted_keys};
    }
  }
  return install_disk_image(release, progress, std::move(stop));
}

}  // namespace

std::string machine_architecture() {
  utsname names{};
  return ::uname(&names) == 0 ? names.machine : "unknown";
}

// The order of the checks decides which error the user sees, and each of them comes before any
// download.
Status install_release(const ReleaseServer& server, const Result<nlohmann::json>& version_file,
                       const InstallPlaces& places, const Progress& progress, std::stop_token stop) {
  if (version_file.ok()) {
    const auto build = linux_build(version_file.value(), places.architecture);
    // An error while looking for the build ends the install; only a version file that has no build
    // for this architecture goes on to the disk image.
    if (!build.ok()) return Error{build.error()};
    if (build.value()) {
      const auto version = latest_version(version_file.value());
      if (!version.ok()) return Error{version.error()};
      return install_archive({media_address(server, build.value()->file), version.value(), *build.value(),
                              places.installed_executable, places.running_build, places.running_version,
                              places.architecture, places.trusted_keys, places.download_low_speed_time},
                             progress, std::move(stop));
    }
  }
  if (can_start("hdiutil")) return install_from_disk_image(server, version_file, places, progress, std::move(stop));
  // Without hdiutil nothing is left to try, so an unreadable version file is named as the cause
  // before a missing build is.
  if (!version_file.ok()) return Error{"Failed to read the release's version file: " + version_file.error()};
  return Error{"This release has no build for this system (Linux " + places.architecture + ")"};
}

}  // namespace tessary::update
