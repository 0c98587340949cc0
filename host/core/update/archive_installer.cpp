#include "update/archive_installer.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "digest/sha256.hpp"
#include "update/archive_unpacker.hpp"
#include "update/file_download.hpp"
#include "update/executable_swap.hpp"

namespace tessary::update {
namespace {

// A fresh folder beside the installed executable, so the final step is a rename within one file system.
// Removed with everything in it when the install ends, however it ends.
class StagingFolder {
 public:
  explicit StagingFolder(const std::filesystem::path& beside) {
    std::string pattern = (beside / ".tessary-app-update-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    else error_ = errno;
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  ~StagingFolder() { remove(); }

  bool made() const { return !path_.empty(); }
  int error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  std::error_code remove() {
    std::error_code error;
    if (made()) std::filesystem::remove_all(path_, error);
    path_.clear();
    return error;
  }

 private:
  std::filesystem::path path_;
  int error_ = 0;
};

bool is_plain_file(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

Status install_archive(const ArchiveRelease& release, const Progress& progress, std::stop_token stop) {
  if (release.installed_executable.empty()) return Error{"Failed to install the update: the installed executable is unknown"};
  const auto folder = release.installed_executable.parent_path();
  StagingFolder staging(folder);
  if (!staging.made()) {
    return Error{"The installation folder " + folder.string() + " is not writable: " + std::strerror(staging.error())};
  }

  // Fixed names inside the staging folder: the release's own file name could collide with them.
  const auto download = staging.path() / "release-archive";
  progress.step("Downloading update...");
  if (auto fetched = download_file(release.address, download, stop); !fetched.ok()) return fetched;

  progress.step("Verifying...");
  const auto actual = digest::sha256_of_file(download);
  if (!actual.ok()) return Error{"The downloaded update failed verification: Failed to read the download: " + actual.error()};
  if (!digest::same_digest(actual.value(), release.build.sha256)) {
    return Error{"The downloaded update failed verification: its SHA-256 is " + actual.value() +
                 ", the version file gives " + release.build.sha256};
  }

  progress.step("Installing...");
  const auto unpacked = staging.path() / "unpacked";
  if (std::error_code error; !std::filesystem::create_directory(unpacked, error)) {
    return Error{"Failed to unpack the update: " + error.message()};
  }
  if (auto done = unpack_archive(download, unpacked); !done.ok()) return done;
  const auto replacement = unpacked / kArchiveExecutable;
  if (!is_plain_file(replacement)) {
    return Error{std::string("The update archive holds no ") + kArchiveExecutable + " executable at its root"};
  }
  if (auto swapped = swap_executable(release.installed_executable, replacement, staging.path()); !swapped.ok()) {
    return swapped;
  }

  progress.step("Cleaning up...");
  if (const auto error = staging.remove()) progress.problem("Failed to remove the staging folder: " + error.message());
  progress.step("Installation complete!");
  return Done{};
}

}  // namespace tessary::update
