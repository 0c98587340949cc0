#include "update/archive_installer.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "digest/sha256.hpp"
#include "update/release_signature.hpp"
#include "update/version_order.hpp"
#include "update/archive_unpacker.hpp"
#include "update/file_download.hpp"
#include "update/progress_pacer.hpp"
#include "update/executable_swap.hpp"

namespace tessary::update {
namespace {

// A fresh folder beside the installed executable, so the final step is a rename within one file system.
// Removed with everything in it when the install ends, however it ends.
class StagingFolder {
 public:
  explicit StagingFolder(const std::filesystem::path& beside) {
    std::string pattern = (beside / (std::string(kStagingPrefix) + "XXXXXX")).string();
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

// Every claim of the version file, checked before a byte is downloaded.
Status check_release(const ArchiveRelease& release) {
  const auto& build = release.build;
  if (build.sha256.size() != 64 || build.sha256.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return refusal("its SHA-256 is not 64 hexadecimal digits");
  }
  if (!build.size) return refusal("the version file gives no size for it");
  const SignedFacts facts{release.version, release.architecture, build.sha256, *build.size};
  if (auto signature = check_release_signature(facts, build.signature, build.key, release.trusted_keys); !signature.ok()) {
    return signature;
  }
  const auto order = compare_versions(release.version, release.running_version);
  if (!order) return refusal("its version " + release.version + " cannot be compared with " + release.running_version);
  if (*order != std::strong_ordering::greater) {
    return refusal("version " + release.version + " is not newer than the running version " + release.running_version);
  }
  if (*build.size > kUnpackedSizeLimit) {
    return refusal("its size of " + std::to_string(*build.size) + " bytes is over the limit of " +
                   std::to_string(kUnpackedSizeLimit) + " bytes");
  }
  return Done{};
}

// Checked before downloading, so a large release fails at once rather than after filling the disk (the
// download itself can never pass its declared size), and again for what unpacking will write.
Status check_free_space(const std::filesystem::path& folder, std::uint64_t size) {
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) != 0) return Done{};  // the write itself will say what is wrong
  const std::uint64_t free = std::uint64_t{space.f_bavail} * space.f_frsize;
  if (free < size + kFreeSpaceMargin) {
    return refusal("the installation folder " + folder.string() + " has " + std::to_string(free) +
                   " bytes free, the update needs " + std::to_string(size + kFreeSpaceMargin));
  }
  return Done{};
}

}  // namespace

Status install_archive(const ArchiveRelease& release, const Progress& progress, std::stop_token stop) {
  if (release.installed_executable.empty()) return Error{"Failed to install the update: the installed executable is unknown"};
  if (auto checked = check_release(release); !checked.ok()) return checked;
  const auto folder = release.installed_executable.parent_path();
  const std::uint64_t size = *release.build.size;
  if (auto space = check_free_space(folder, size); !space.ok()) return space;
  StagingFolder staging(folder);
  if (!staging.made()) {
    return Error{"The installation folder " + folder.string() + " is not writable: " + std::strerror(staging.error())};
  }

  // Fixed names inside the staging folder: the release's own file name could collide with them.
  const auto download = staging.path() / "release-archive";
  progress.step("Downloading update...");
  progress.report("downloading", 0, size);
  ProgressPacer pacer;
  const DownloadLimit limit{size,
                            [&](std::uint64_t received) {
                              if (pacer.due(std::chrono::steady_clock::now(), received, size)) {
                                progress.report("downloading", received, size);
                              }
                            },
                            release.download_low_speed_time};
  if (auto fetched = download_file(release.address, download, limit, stop); !fetched.ok()) return fetched;

  progress.step("Verifying...");
  progress.report("verifying");
  const auto actual = digest::sha256_of_file(download, stop);
  if (!actual.ok()) return Error{"The downloaded update failed verification: Failed to read the download: " + actual.error()};
  if (!digest::same_digest(actual.value(), release.build.sha256)) {
    return refusal("the download's SHA-256 is " + actual.value() + ", the signed release gives " + release.build.sha256);
  }

  progress.step("Installing...");
  progress.report("installing");
  const auto unpacked = staging.path() / "unpacked";
  if (std::error_code error; !std::filesystem::create_directory(unpacked, error)) {
    return Error{"Failed to unpack the update: " + error.message()};
  }
  const auto room = [&folder](std::uint64_t bytes) { return check_free_space(folder, bytes); };
  if (auto done = unpack_archive(download, unpacked, room); !done.ok()) return done;
  const auto replacement = unpacked / kArchiveExecutable;
  if (!is_plain_file(replacement)) {
    return Error{std::string("The update archive holds no ") + kArchiveExecutable + " executable at its root"};
  }
  if (auto swapped = swap_executable(release.installed_executable, replacement, staging.path(), release.running_build);
      !swapped.ok()) {
    return swapped;
  }

  progress.step("Cleaning up...");
  if (const auto error = staging.remove()) progress.problem("Failed to remove the staging folder: " + error.message());
  progress.step("Installation complete!");
  return Done{};
}

void remove_stale_staging(const std::filesystem::path& installed_executable) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(installed_executable.parent_path(), error)) {
    if (entry.path().filename().string().starts_with(kStagingPrefix)) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

}  // namespace tessary::update
