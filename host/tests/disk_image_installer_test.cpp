/*
 * Runs install_release from download to clean-up without touching the real system. Shell scripts
 * placed first on the search path take the part of hdiutil, cp and curl and record how they were
 * called, while a local server hands out the image. HOME is redirected as well, so the download
 * lands in a scratch folder. The tests then compare the recorded calls, the progress text, the
 * error text and whether the download is still there. The last test stands apart from the fixture
 * and covers a system for which the release has no build.
 */
#include "update/disk_image_installer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "process/search_path.hpp"
#include "digest/sha256.hpp"
#include "release_fixture.hpp"
#include "release_keys.hpp"
#include "text/base64.hpp"
#include "update/release_signature.hpp"
#include "temp_home.hpp"
#include "update/installer.hpp"

namespace {

namespace fs = std::filesystem;
using tessary::testing::kAccessToken;
using tessary::testing::read_file;
using tessary::testing::write_file;

// The image is never really mounted, so its content is arbitrary; only its digest and its length
// of 16 bytes matter.
constexpr char kImage[] = "disk image bytes";

// Stand-ins for hdiutil and cp record their arguments, one line per call with each argument in brackets; the
// curl stand-in records its arguments and hands over to the real curl, which downloads from the stand-in server.
class DiskImageInstall : public ::testing::Test {
 protected:
  // The old environment is saved before anything is changed, and the scripts are written before
  // the first install looks for them.
  void SetUp() override {
    saved_path_ = std::getenv("PATH");
    saved_search_path_ = tessary::process::search_path();
    saved_home_ = std::getenv("HOME");
    ::setenv("PATH", (bin().string() + ":/usr/bin:/bin").c_str(), 1);
    // The process module keeps a search path of its own beside the PATH variable, so both are set,
    // here and wherever a test changes one.
    tessary::process::set_search_path(bin().string() + ":/usr/bin:/bin");
    ::setenv("HOME", home().c_str(), 1);
    default_stand_ins();
    server_.serve("app.dmg", {200, kImage});
    mount_point_ = root() / "Volumes" / "Tessary";
    // The listing holds two bundles and two names without .app, so a test can tell that the first
    // bundle in name order is taken and not simply the first entry.
    for (const char* entry : {"Applications", "Readme.txt", "Tessary-App.app", "Zeta.app"}) {
      fs::create_directories(mount_point_ / entry);
    }
    attach_table(mount_point_.string());
  }
  void TearDown() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
    // The search path and the environment belong to the whole process, and later tests in the same
    // program would otherwise look for programs in a deleted folder.
    tessary::process::set_search_path(saved_search_path_);
    ::setenv("HOME", saved_home_.c_str(), 1);
  }

  // Writes the scripts for the successful run. Tests that replace one call this again to return to
  // that state.
  void default_stand_ins() {
    // exec makes curl's exit status and its standard input those of the script, and the quoted
    // "$@" passes arguments with blanks on unchanged.
    stand_in("curl", "exec /usr/bin/curl --silent --show-error \"$@\"");
    // Only attach prints the device table. For detach the condition is false, and a shell "if"
    // without a taken branch ends with status 0, so unmounting succeeds silently.
    stand_in("hdiutil", "if [ \"$1\" = attach ]; then cat " + (root() / "attach.out").string() + "; fi");
    // With an empty body the script only records the call and ends with status 0, so nothing is
    // written to /Applications.
    stand_in("cp", "");
  }

  const fs::path& root() const { return scratch_.root(); }
  fs::path bin() const { return root() / "bin"; }
  fs::path home() const { return root() / "home"; }
  fs::path download() const { return home() / "Downloads" / "app.dmg"; }
  // The recorded calls of one program, oldest first. A program that was never started has no
  // record, which the tests see as an empty text.
  std::string calls(const std::string& program) const { return read_file(root() / (program + ".args")); }

  // Writes an executable shell script that first appends its arguments to <name>.args and then
  // runs the body. The call is therefore on record even if the body fails, and calls add up within
  // a test: an install leaves an attach line followed by a detach line in hdiutil.args.
  void stand_in(const std::string& name, const std::string& body) {
    const auto path = bin() / name;
    write_file(path, "#!/bin/sh\n{ for a; do printf '[%s]' \"$a\"; done; echo; } >> " +
                         (root() / (name + ".args")).string() + "\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
  }
  // Prepares what "hdiutil attach" prints: columns padded with blanks and separated by tabs. The
  // first line has no mount point and the second ends with one, so the installer has to find the
  // line that names it.
  void attach_table(const std::string& mount) {
    write_file(root() / "attach.out", "/dev/disk4          \tGUID_partition_scheme\t\n/dev/disk4s1        \tApple_HFS\t" +
                                          mount + "\n");
  }

  tessary::Status install(const tessary::Result<nlohmann::json>& version_file) {
    // The application's own list of trusted keys holds just the public half of the test release
    // key. An image signed with another key can thus be well formed and still be refused.
    const tessary::update::InstallPlaces places{
        root() / "app" / "tessary-app", tessary::settings::process_environment, "x86_64", "1.0.0", std::nullopt,
        {tessary::release::public_key(tessary::testing::release_key_pem()).value()}};
    return tessary::update::install_release(server_.release_server(), version_file, places, {out_, err_}, {});
  }
  // A version file without a signature; for these the digest alone decides.
  nlohmann::json version_file(const std::string& digest) const { return {{"version", "1.2.0"}, {"sha256", digest}}; }

  tessary::testing::TempHome log_home_;
  tessary::testing::ScratchFolder scratch_;
  tessary::testing::ReleaseServerStandIn server_;
  std::string saved_path_, saved_search_path_, saved_home_;
  fs::path mount_point_;
  // Both streams collect over all installs of one test, so exact comparisons of their text belong
  // in tests that install once.
  std::ostringstream out_, err_;
};

// Goes through a scratch file because the digest function reads from a path.
std::string digest_of(const std::string& text) {
  tessary::testing::ScratchFolder folder;
  write_file(folder.root() / "f", text);
  return tessary::digest::sha256_of_file(folder.root() / "f").value();
}

std::string upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(DiskImageInstall, ASignedImageIsCheckedAgainstTheBuiltInKeys) {
  // Builds a version file whose signature covers the given size along with version, system and
  // digest. A wrong size is therefore signed correctly, and the refusal has to come from comparing
  // it with the download: 17 signed against 16 received.
  const auto signed_file = [](const std::string& pem, std::uint64_t size) {
    const auto digest = digest_of(kImage);
    const auto signature = tessary::release::sign(pem, tessary::update::canonical_release_text({"1.2.0", "x86_64", digest, size}));
    return nlohmann::json{{"version", "1.2.0"}, {"sha256", digest}, {"size", size},
                          {"signature", tessary::text::base64_encode(signature.value())}};
  };
  // Measured through string_view, which stops before the terminating zero: 16, where sizeof would
  // give 17.
  const std::uint64_t size = std::string_view(kImage).size();
  auto no_size = signed_file(tessary::testing::release_key_pem(), size);
  // Removed after signing, so the signature is still present and the missing size is what gets
  // reported.
  no_size.erase("size");
  const std::string failed = "The downloaded image failed verification: ";
  const std::vector<std::pair<nlohmann::json, std::string>> cases{
      {signed_file(tessary::testing::release_key_pem(), size), ""},
      {signed_file(tessary::testing::untrusted_key_pem(), size),
       failed + "its signature does not verify against the keys built into this application"},
      {signed_file(tessary::testing::release_key_pem(), size + 1),
       failed + "its size is " + std::to_string(size) + " bytes, the signed release gives " + std::to_string(size + 1)},
      {no_size, failed + "the version file signs the image but gives no size for it"},
  };
  for (const auto& [release, answer] : cases) {
    const auto status = install(release);
    EXPECT_EQ(status.ok() ? "" : status.error(), answer) << release.dump();
    EXPECT_FALSE(fs::exists(download())) << release.dump();
    EXPECT_EQ(fs::exists(root() / "cp.args"), answer.empty()) << "copied only when verified";
    // The record is deleted so that the next case sees only its own copy. For the refused cases
    // there is none, and fs::remove simply returns false.
    fs::remove(root() / "cp.args");
  }
}

TEST_F(DiskImageInstall, CopiesTheFirstBundleUnmountsAndDeletesTheDownload) {
  // The digest is given in capitals while the computed one need not be, so this also shows that
  // the comparison ignores case.
  const auto status = install(version_file(upper(digest_of(kImage))));
  ASSERT_TRUE(status.ok()) << status.error() << "\n" << out_.str();
  const std::string mount = mount_point_.string();
  EXPECT_EQ(calls("hdiutil"), "[attach][" + download().string() + "]\n[detach][" + mount + "]\n");
  EXPECT_EQ(calls("cp"), "[-R][" + mount + "/Tessary-App.app][/Applications/]\n");
  // "--config -" makes curl read further options from standard input. The address with the token
  // travels that way and stays out of the argument list, which other processes can read.
  EXPECT_EQ(calls("curl"), "[-L][--speed-limit][1][--speed-time][60][-o][" + download().string() + "][--config][-]\n");
  EXPECT_FALSE(fs::exists(download()));
  EXPECT_EQ(out_.str(), "Downloading the .dmg file to \"" + download().string() + "\"\n"
                        "Mounting the .dmg file...\n"
                        "hdiutil stdout: " + read_file(root() / "attach.out") + "\n"
                        "hdiutil stderr: \n"
                        "Mounted directory: " + mount + "\n"
                        "Listing files in the mounted directory...\n"
                        "ls output: Applications\nReadme.txt\nTessary-App.app\nZeta.app\n\n"
                        "ls stderr: \n"
                        "Found application: Tessary-App.app\n"
                        "Installing the application...\n"
                        "Unmounting the .dmg file...\n"
                        "Cleaning up...\n"
                        "Installation complete!\n");
  EXPECT_EQ(err_.str(), "");
  // The token reached the server, and nothing else: no argument list, no progress line, no log line.
  EXPECT_EQ(server_.requests(), std::vector<std::string>{std::string("app.dmg?") + kAccessToken});
  for (const auto& seen : {calls("hdiutil"), calls("cp"), calls("curl"), out_.str(), log_home_.log_text()}) {
    EXPECT_EQ(seen.find(kAccessToken), std::string::npos) << seen;
  }
}

TEST_F(DiskImageInstall, AnErrorPageOrAnUnreadableVersionFileFailsVerificationAndIsDeleted) {
  const std::string verification = "The downloaded image failed verification: ";
  // The curl call has no option to fail on HTTP errors, so curl saves the 404 page and ends with
  // status 0. The digest check is what notices that the file is no image.
  server_.serve("app.dmg", {404, "<html>Not Found</html>", "text/html"});
  const auto page = install(version_file(digest_of(kImage)));
  ASSERT_FALSE(page.ok());
  EXPECT_EQ(page.error(), verification + "its SHA-256 is " + digest_of("<html>Not Found</html>") +
                              ", the version file gives " + digest_of(kImage));
  EXPECT_FALSE(fs::exists(download()));

  server_.serve("app.dmg", {200, kImage});
  // The version file reaches the installer as a Result, so its own failure can be passed in. The
  // download still takes place, and the failure then becomes the reason why verification fails.
  for (const auto& [file, reason] : std::vector<std::pair<tessary::Result<nlohmann::json>, std::string>>{
           {tessary::Error{"Request failed with status: 404 Not Found"}, "Request failed with status: 404 Not Found"},
           {nlohmann::json{{"version", "1.2.0"}}, "the version file has no text member sha256"}}) {
    const auto status = install(file);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), verification + reason);
    EXPECT_FALSE(fs::exists(download()));
  }
  // Covers all three installs above, since the record would have kept a call from any of them.
  EXPECT_EQ(calls("hdiutil"), "") << "nothing unverified is mounted";
}

TEST_F(DiskImageInstall, AVolumeNameWithABlankIsCutAndLeavesTheDownloadBehind) {
  // The mount point is read up to the first blank: "Volumes/Tessary App" becomes
  // "Volumes/Tessary". After the rename no such folder exists, so the listing finds no bundle.
  fs::rename(mount_point_, root() / "Volumes" / "Tessary App");
  attach_table((root() / "Volumes" / "Tessary App").string());
  const auto status = install(version_file(digest_of(kImage)));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "Failed to find an application in the mounted directory");
  EXPECT_NE(out_.str().find("Mounted directory: " + mount_point_.string() + "\n"), std::string::npos);
  EXPECT_EQ(calls("cp"), "");
  EXPECT_TRUE(fs::exists(download())) << "only a failed verification deletes the download";
}

TEST_F(DiskImageInstall, ADownloadRemovedMeanwhileStillSucceeds) {
  // This cp deletes the download while the installer is still at work, so the final clean-up finds
  // nothing to remove. The failure is reported on the error stream only, and the install still
  // counts as done.
  stand_in("cp", "rm -f " + download().string());
  const auto status = install(version_file(digest_of(kImage)));
  ASSERT_TRUE(status.ok()) << status.error();
  EXPECT_EQ(err_.str(), "Failed to remove the .dmg file: No such file or directory\n");
  EXPECT_NE(out_.str().find("Installation complete!"), std::string::npos);
}

TEST_F(DiskImageInstall, ProgramsThatFailOrCannotStart) {
  struct Case {
    const char* what;
    std::string program, body, error;
  };
  // An empty body means that the program is missing altogether; otherwise the body replaces the
  // default script. In the detach case the shell line prints the table for attach and reaches
  // "exit 1" for detach, so the failure comes only after mounting and copying went well.
  const std::vector<Case> cases{
      {"curl missing", "curl", "", "Failed to execute curl: curl is not installed or not on PATH"},
      {"curl fails", "curl", "exit 6", "Failed to download the .dmg file"},
      {"cp fails", "cp", "exit 1", "Failed to install the application"},
      {"detach fails", "hdiutil", "[ \"$1\" = attach ] && cat " + (root() / "attach.out").string() + " || exit 1",
       "Failed to unmount the .dmg file"},
      {"no mount line", "hdiutil", "echo /dev/disk4", "Failed to locate mounted directory"},
  };
  for (const auto& [what, program, body, error] : cases) {
    if (body.empty()) {
      // Deleting the script is not enough, because /usr/bin has a curl of its own. The search path
      // is therefore cut down to the scripts' folder as well.
      fs::remove(bin() / program);
      ::setenv("PATH", bin().c_str(), 1);  // without the system's folders
      tessary::process::set_search_path(bin());
    } else {
      stand_in(program, body);
    }
    const auto status = install(version_file(digest_of(kImage)));
    ASSERT_FALSE(status.ok()) << what;
    EXPECT_EQ(status.error(), error) << what;
    // Later cases rely on the programs they do not replace, so scripts and both search paths
    // return to the defaults after each case.
    default_stand_ins();
    ::setenv("PATH", (bin().string() + ":/usr/bin:/bin").c_str(), 1);
    tessary::process::set_search_path(bin().string() + ":/usr/bin:/bin");
  }
}

TEST(InstallRelease, WithoutABuildForThisSystemNothingIsDownloaded) {
  tessary::testing::ReleaseServerStandIn server;
  tessary::testing::ScratchFolder scratch;
  std::ostringstream out, err;
  const tessary::update::InstallPlaces places{
      scratch.root() / "tessary-app",
      [](const std::string& name) -> std::optional<std::string> {
        // Neither the environment handed in nor the process search path leads to a program, so the
        // outcome does not depend on what the test machine has installed.
        if (name == "PATH") return "/nonexistent";
        return std::nullopt;
      },
      "riscv64"};
  // The release carries a digest and a Linux build, but for x86_64 only, while the places above
  // say riscv64.
  const nlohmann::json release{{"version", "1.2.0"}, {"sha256", "ab"},
                               {"linux", {{"x86_64", {{"file", "a.tar.gz"}, {"sha256", "ab"}}}}}};
  // Nowhere to find hdiutil either.
  const auto saved_search_path = tessary::process::search_path();
  tessary::process::set_search_path("/nonexistent");
  const auto status = tessary::update::install_release(server.release_server(), release, places, {out, err}, {});
  // Restored before the first assertion, because a failing ASSERT leaves the test at once and
  // would keep the changed path for the tests that follow.
  tessary::process::set_search_path(saved_search_path);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "This release has no build for this system (Linux riscv64)");
  // The missing build is noticed from the version file alone, before any request goes out.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
