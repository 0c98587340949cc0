/*
 * Installs an application from a disk image by running external programs one after another: curl,
 * hdiutil, ls, cp and hdiutil again. install_disk_image drives the sequence and returns at the
 * first step that fails, except for the final deletion, whose failure is only reported. verify
 * stands between download and mount, so an image that fails its checks is not attached. What
 * hdiutil and ls print steers the middle steps: mount_point_from_attach_output and
 * first_application turn it into the two halves of the path that cp copies.
 */
#include "update/release_signature.hpp"
#include "update/disk_image_installer.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include "digest/sha256.hpp"
#include "process/program_runner.hpp"
#include "text/utf8.hpp"
#include "update/curl_download.hpp"

namespace tessary::update {
namespace {

constexpr char kApplicationsFolder[] = "/Applications/";

// Blank lines are kept as empty strings, and a newline at the very end adds no extra line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream input{std::string(text)};
  for (std::string line; std::getline(input, line);) lines.push_back(line);
  return lines;
}

// Verification gets its own label whatever went wrong, so the user reads that the image was not trusted.
Status verify(const DiskImageRelease& release, const std::filesystem::path& download) {
  // An error from the removal is dropped, so the caller gets the reason for the refusal and not a
  // message about the clean-up.
  auto refuse = [&](const std::string& reason) -> Status {
    std::error_code ignored;
    std::filesystem::remove(download, ignored);
    return Error{"The downloaded image failed verification: " + reason};
  };
  // A digest that could not be had counts as a failed verification, so the download is deleted
  // here too and does not pass unchecked.
  if (!release.expected_digest.ok()) return refuse(release.expected_digest.error());
  const auto actual = digest::sha256_of_file(download);
  if (!actual.ok()) return refuse("Failed to read the download: " + actual.error());
  if (!digest::same_digest(actual.value(), release.expected_digest.value())) {
    return refuse("its SHA-256 is " + actual.value() + ", the version file gives " + release.expected_digest.value());
  }
  // Without a signed image the digest comparison above is the whole check.
  if (const auto& image = release.signed_image) {
    std::error_code error;
    const auto size = std::filesystem::file_size(download, error);
    if (error || size != image->size) {
      return refuse("its size is " + std::to_string(size) + " bytes, the signed release gives " + std::to_string(image->size));
    }
    // The digest handed over is the one computed from the file, which ties the signature to the
    // bytes on disk.
    const auto checked = check_release_signature({image->version, image->architecture, actual.value(), image->size},
                                                 image->signature, image->key, image->trusted_keys);
    // Cuts as many characters as kRefusal has off the front, since refuse puts its own label
    // there; the error must be at least that long.
    if (!checked.ok()) return refuse(checked.error().substr(kRefusal.size()));
  }
  return Done{};
}

// Runs a program with captured output and shows both streams under their labels; its exit status is not
// looked at, what it printed decides.
Result<process::Ended> run_and_show(const process::Program& program, const std::string& start_error_label,
                                    const std::string& output_label, const std::string& error_label,
                                    const Progress& progress, const process::Limits& limits) {
  auto outcome = process::run_program(program, process::Output::Capture, limits);
  if (const auto* failure = std::get_if<process::StartFailure>(&outcome)) {
    return Error{start_error_label + ": " + failure->description};
  }
  auto& ended = std::get<process::Ended>(outcome);
  // Converted in place before it is shown and returned, so callers parse the same text the user
  // saw.
  ended.standard_output = text::utf8_lossy(ended.standard_output);
  progress.step(output_label + ended.standard_output);
  progress.step(error_label + text::utf8_lossy(ended.standard_error));
  return std::move(ended);
}

// The pointer points into `outcome` and is good only as long as that lives.
const process::StartFailure* start_failure(const process::Outcome& outcome) {
  return std::get_if<process::StartFailure>(&outcome);
}

// Also false when the program never started, so callers test start_failure first to keep the
// system's text.
bool ended_well(const process::Outcome& outcome) {
  const auto* ended = std::get_if<process::Ended>(&outcome);
  return ended != nullptr && ended->success;
}

}  // namespace

Result<std::string> mount_point_from_attach_output(std::string_view attach_output) {
  for (const auto& line : lines_of(attach_output)) {
    if (line.find("/Volumes") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string field;
    // Reading three times leaves the third field in `field`: "/dev/disk4s1 Apple_HFS /Volumes/App"
    // gives "/Volumes/App". A matching line with fewer fields is an error at once; later lines are
    // not tried.
    for (int i = 0; i < 3; ++i) {
      if (!(fields >> field)) return Error{"Failed to locate mounted directory"};
    }
    return field;
  }
  return Error{"Failed to locate mounted directory"};
}

Result<std::string> first_application(std::string_view listing) {
  for (const auto& line : lines_of(listing)) {
    // The whole line is the name, so one with spaces, such as "My Tool.app", stays in one piece.
    if (line.ends_with(".app")) return line;
  }
  return Error{"Failed to find an application in the mounted directory"};
}

Status install_disk_image(const DiskImageRelease& release, const Progress& progress, std::stop_token stop) {
  // The programs run from here share this stop token; the download is given the same one directly.
  const process::Limits limits{.stop = stop};
  const std::filesystem::path download = release.download_folder / "app.dmg";
  // Checked before anything is fetched, because the path is put into progress messages as text.
  if (!text::is_valid_utf8(download.native())) return Error{"Failed to convert output file path to string"};

  progress.step("Downloading the .dmg file to \"" + download.string() + "\"");
  const auto fetched = judge_download(download_with_curl(release.address, download, stop), "Failed to download the .dmg file");
  if (!fetched.ok()) return fetched;

  if (auto verified = verify(release, download); !verified.ok()) return verified;

  progress.step("Mounting the .dmg file...");
  const auto attached = run_and_show({.name = "hdiutil", .arguments = {"attach", download.string()}},
                                     "Failed to mount the .dmg file", "hdiutil stdout: ", "hdiutil stderr: ", progress,
                                     limits);
  if (!attached.ok()) return Error{attached.error()};
  const auto mount_point = mount_point_from_attach_output(attached.value().standard_output);
  if (!mount_point.ok()) return Error{mount_point.error()};
  progress.step("Mounted directory: " + mount_point.value());

  progress.step("Listing files in the mounted directory...");
  const auto listed = run_and_show({.name = "ls", .arguments = {mount_point.value()}},
                                   "Failed to list files in the mounted directory", "ls output: ", "ls stderr: ",
                                   progress, limits);
  if (!listed.ok()) return Error{listed.error()};
  const auto application = first_application(listed.value().standard_output);
  if (!application.ok()) return Error{application.error()};
  progress.step("Found application: " + application.value());

  progress.step("Installing the application...");
  // The source has no trailing slash, so cp copies the bundle itself, as /Applications/<name>.app,
  // and not just its contents.
  const auto copied = process::run_program(
      {"cp", {"-R", mount_point.value() + "/" + application.value(), kApplicationsFolder}},
      process::Output::Share, limits);
  if (const auto* failure = start_failure(copied)) return Error{"Failed to copy the application: " + failure->description};
  if (!ended_well(copied)) return Error{"Failed to install the application"};

  progress.step("Unmounting the .dmg file...");
  // Detaching has to wait for the copy, which reads from the mounted volume. An error here is
  // returned although the application is already in place, and the download is then left
  // undeleted.
  const auto detached = process::run_program({.name = "hdiutil", .arguments = {"detach", mount_point.value()}}, process::Output::Share, limits);
  if (const auto* failure = start_failure(detached)) {
    return Error{"Failed to unmount the .dmg file: " + failure->description};
  }
  if (!ended_well(detached)) return Error{"Failed to unmount the .dmg file"};

  progress.step("Cleaning up...");
  // The application is installed by now, so a leftover image is reported as a problem and the
  // result is still success.
  if (::unlink(download.c_str()) != 0) progress.problem("Failed to remove the .dmg file: " + std::string(std::strerror(errno)));
  progress.step("Installation complete!");
  return Done{};
}

}  // namespace tessary::update
