#include "update/archive_installer.hpp"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "archive_fixture.hpp"
#include "digest/sha256.hpp"
#include "release_fixture.hpp"
#include "temp_home.hpp"
#include "update/executable_swap.hpp"
#include "update/installer.hpp"

namespace {

namespace fs = std::filesystem;
using tessary::testing::kAccessToken;
using tessary::testing::read_file;
using tessary::testing::write_file;

constexpr char kArchiveName[] = "tessary-app-1.2.0-x86_64.tar.gz";

ino_t inode_of(const fs::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_ino;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class ArchiveInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(scratch_.root(), fs::perms(0755));
    write_file(installed(), "old build");
    fs::permissions(installed(), fs::perms(0750));
    serve_archive({{"tessary-app", "new build", AE_IFREG, 0755}, {"README", "notes"}});
  }

  fs::path folder() const { return scratch_.root() / "app"; }
  fs::path installed() const { return folder() / "tessary-app"; }

  void serve_archive(const std::vector<tessary::testing::ArchiveEntry>& entries) {
    const auto path = scratch_.root() / "built.tar.gz";
    write_archive(path, entries);
    server_.serve(kArchiveName, {200, read_file(path)});
    digest_ = tessary::digest::sha256_of_file(path).value();
  }

  nlohmann::json version_file(const std::string& digest) const {
    return {{"version", "1.2.0"},
            {"sha256", "for the disk image"},
            {"linux", {{"x86_64", {{"file", kArchiveName}, {"sha256", digest}}}}}};
  }

  tessary::Status install(const nlohmann::json& release) {
    const tessary::update::InstallPlaces places{installed(), tessary::settings::process_environment, "x86_64"};
    return tessary::update::install_release(server_.release_server(), release, places, {out_, err_}, {});
  }

  tessary::testing::TempHome log_home_;
  tessary::testing::ScratchFolder scratch_;
  tessary::testing::ReleaseServerStandIn server_;
  std::string digest_;
  std::ostringstream out_, err_;
};

TEST_F(ArchiveInstall, SwapsTheNewExecutableInAndKeepsThePreviousOne) {
  std::string digest = digest_;
  for (auto& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto status = install(version_file(digest));
  ASSERT_TRUE(status.ok()) << status.error();
  EXPECT_EQ(read_file(installed()), "new build");
  EXPECT_EQ(read_file(folder() / "tessary-app.previous"), "old build");
  EXPECT_EQ(fs::status(installed()).permissions(), fs::perms(0750)) << "permissions as the old one";
  EXPECT_EQ(names_in(folder()), (std::vector<std::string>{"tessary-app", "tessary-app.previous"}))
      << "the staging folder is gone";
  EXPECT_EQ(out_.str(), "Downloading update...\nVerifying...\nInstalling...\nCleaning up...\nInstallation complete!\n");
  EXPECT_EQ(server_.requests(), std::vector<std::string>{std::string(kArchiveName) + "?" + kAccessToken});
  EXPECT_EQ(out_.str().find(kAccessToken), std::string::npos);
  EXPECT_EQ(log_home_.log_text().find(kAccessToken), std::string::npos);

  // The next install keeps the build it replaces, not the one before.
  serve_archive({{"tessary-app", "newer build", AE_IFREG, 0755}});
  ASSERT_TRUE(install(version_file(digest_)).ok());
  EXPECT_EQ(read_file(installed()), "newer build");
  EXPECT_EQ(read_file(folder() / "tessary-app.previous"), "new build");
}

TEST_F(ArchiveInstall, ChangesNothingWhenTheDownloadOrTheArchiveIsNotRight) {
  struct Case {
    const char* what;
    std::vector<tessary::testing::ArchiveEntry> archive;  // empty: the one served in SetUp
    std::string digest;                                    // empty: the served archive's
    int status;
    std::string error_start;
  };
  const std::vector<Case> cases{
      {"digest mismatch", {}, std::string(64, 'a'), 200, "The downloaded update failed verification: its SHA-256 is "},
      {"error page", {}, "", 404, "Failed to download the update: status 404 Not Found"},
      {"no executable at the root", {{"bin/tessary-app", "x", AE_IFREG, 0755}}, "", 200,
       "The update archive holds no tessary-app executable at its root"},
      {"hostile entry", {{"../tessary-app", "x", AE_IFREG, 0755}}, "", 200,
       "The update archive holds an unsafe entry: ../tessary-app"},
  };
  for (const auto& [what, archive, digest, status, error_start] : cases) {
    if (!archive.empty()) serve_archive(archive);
    if (status != 200) server_.serve(kArchiveName, {status, "<html>Not Found</html>", "text/html"});
    const auto installed_status = install(version_file(digest.empty() ? digest_ : digest));
    ASSERT_FALSE(installed_status.ok()) << what;
    EXPECT_EQ(installed_status.error().substr(0, error_start.size()), error_start) << what;
    EXPECT_EQ(read_file(installed()), "old build") << what;
    EXPECT_EQ(names_in(folder()), std::vector<std::string>{"tessary-app"}) << what;
    EXPECT_FALSE(fs::exists(scratch_.root() / "tessary-app")) << what;
    SetUp();
  }
}

TEST_F(ArchiveInstall, ANotWritableFolderIsNamedAndNothingIsDownloaded) {
  fs::permissions(folder(), fs::perms(0555));
  // Root passes every permission check; taking an ordinary user's file-system identity restores them
  // for this thread alone.
  const bool root = ::geteuid() == 0;
  if (root) ::setfsuid(65534);
  const auto status = install(version_file(digest_));
  if (root) ::setfsuid(0);
  fs::permissions(folder(), fs::perms(0755));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "The installation folder " + folder().string() + " is not writable: Permission denied");
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(read_file(installed()), "old build");
}

TEST(ExecutableSwap, RenamesTheReplacementIntoPlace) {
  tessary::testing::ScratchFolder scratch;
  const auto installed = scratch.root() / "tessary-app";
  const auto replacement = scratch.root() / "staging" / "tessary-app";
  write_file(installed, "old");
  fs::permissions(installed, fs::perms(0700));
  write_file(replacement, "new");
  const ino_t replacement_inode = inode_of(replacement);
  ASSERT_TRUE(tessary::update::swap_executable(installed, replacement, scratch.root() / "staging").ok());
  EXPECT_EQ(inode_of(installed), replacement_inode) << "moved with rename, never written in place";
  EXPECT_EQ(fs::status(installed).permissions(), fs::perms(0700));
  EXPECT_EQ(read_file(scratch.root() / "tessary-app.previous"), "old");
}

}  // namespace
