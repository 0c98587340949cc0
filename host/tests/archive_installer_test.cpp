#include "update/archive_installer.hpp"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "archive_fixture.hpp"
#include "digest/sha256.hpp"
#include "release_fixture.hpp"
#include "release_keys.hpp"
#include "text/base64.hpp"
#include "update/release_signature.hpp"
#include "temp_home.hpp"
#include "update/executable_swap.hpp"
#include "update/installer.hpp"

namespace {

namespace fs = std::filesystem;
using tessary::testing::kAccessToken;
using tessary::testing::read_file;
using tessary::testing::write_file;

// Shared by the server and the version file: the installer asks for the name it reads there, and
// the request check expects the same one.
constexpr char kArchiveName[] = "tessary-app-1.2.0-x86_64.tar.gz";

// A rename keeps the inode while writing into an existing file keeps that file's, so comparing
// inodes tells the two apart.
ino_t inode_of(const fs::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_ino;
}

// Sorted because directory_iterator gives no fixed order. Hidden entries are listed too, so a
// staging folder left behind shows up in the comparison.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A release signed as the release steps sign it; each field can be changed afterwards.
struct Signing {
  std::string pem = tessary::testing::release_key_pem();
  std::string version = "1.2.0";
  std::string architecture = "x86_64";
  std::optional<std::string> sha256 = {};  // the served archive's when not set
  std::optional<std::uint64_t> size = {};  // the served archive's when not set
};

// Holds a scratch installation, the server and the identity of the build taken as running. Since
// archive_ keeps the bytes last served, version files made later describe that archive unless a
// Signing overrides them.
class ArchiveInstall : public ::testing::Test {
 public:  // the refusal table's cases build their releases from the fixture
  // Also called by the refusal test between its cases, so it must bring back the old build, its
  // permissions and a good archive from whatever state a case left.
  void SetUp() override {
    // Lets other users pass through the scratch root: when run as root, the test of the unwritable
    // folder reaches it as user 65534, and a closed root would stop it earlier with a different
    // cause.
    fs::permissions(scratch_.root(), fs::perms(0755));
    write_file(installed(), "old build");
    fs::permissions(installed(), fs::perms(0750));
    // Taken after the old build is written, so that it identifies this very file; the installer
    // uses it to tell whether the file it replaces is the running build.
    running_ = tessary::update::file_identity(installed());
    serve_archive({{"tessary-app", "new build", AE_IFREG, 0755}, {"README", "notes"}});
  }

  fs::path folder() const { return scratch_.root() / "app"; }
  fs::path installed() const { return folder() / "tessary-app"; }

  void serve_archive(const std::vector<tessary::testing::ArchiveEntry>& entries, std::chrono::milliseconds pace = {}) {
    const auto path = scratch_.root() / "built.tar.gz";
    write_archive(path, entries);
    archive_ = read_file(path);
    server_.serve(kArchiveName, {200, archive_, "application/octet-stream", pace});
  }

  // Signs the facts after overrides are filled in, so a changed Signing still gives a signature
  // that matches its entry, and the check on the changed fact itself is reached. The outer sha256
  // is plain text that is no digest, so an installer reading it in place of the Linux entry's
  // would fail.
  nlohmann::json version_file(const Signing& signing = {}) const {
    const tessary::update::SignedFacts facts{signing.version, signing.architecture,
                                             signing.sha256.value_or(tessary::digest::sha256_hex(archive_)),
                                             signing.size.value_or(archive_.size())};
    const auto signature = tessary::release::sign(signing.pem, tessary::update::canonical_release_text(facts));
    return {{"version", signing.version},
            {"sha256", "for the disk image"},
            {"linux",
             {{"x86_64",
               {{"file", kArchiveName},
                {"sha256", facts.sha256},
                {"size", facts.size},
                {"signature", tessary::text::base64_encode(signature.value())}}}}}};
  }

  // Installs as version 1.0.0 on x86_64, trusting just the fixture's release key; the refusal
  // texts about version and architecture rest on these values.
  tessary::Status install(const nlohmann::json& release, const tessary::update::StepEvent& event = {},
                          std::chrono::seconds low_speed_time = tessary::net::Request::kDefaultLowSpeedTime) {
    const tessary::update::InstallPlaces places{installed(),    tessary::settings::process_environment,
                                                "x86_64",       "1.0.0",
                                                running_,       {trusted_key_},
                                                low_speed_time};
    return tessary::update::install_release(server_.release_server(), release, places, {out_, err_, event}, {});
  }

  tessary::testing::TempHome log_home_;
  tessary::testing::ScratchFolder scratch_;
  tessary::testing::ReleaseServerStandIn server_;
  std::string archive_;
  std::optional<tessary::update::FileIdentity> running_;
  const std::string trusted_key_ = tessary::release::public_key(tessary::testing::release_key_pem()).value();
  std::ostringstream out_, err_;
};

TEST_F(ArchiveInstall, SwapsTheNewExecutableInAndKeepsTheRunningOne) {
  const auto status = install(version_file({.sha256 = tessary::digest::sha256_hex(archive_)}));
  ASSERT_TRUE(status.ok()) << status.error();
  EXPECT_EQ(read_file(installed()), "new build");
  EXPECT_EQ(read_file(folder() / "tessary-app.previous"), "old build");
  // The archive entry carries 0755 and the old file 0750, so this result shows that the mode comes
  // from the replaced file and not from the archive.
  EXPECT_EQ(fs::status(installed()).permissions(), fs::perms(0750)) << "permissions as the old one";
  EXPECT_EQ(names_in(folder()), (std::vector<std::string>{"tessary-app", "tessary-app.previous"}))
      << "the staging folder is gone";
  EXPECT_EQ(out_.str(), "Downloading update...\nVerifying...\nInstalling...\nCleaning up...\nInstallation complete!\n");
  // One request in total, carrying the access token in its query; the next two checks make sure
  // the token appears neither in the output nor in the log.
  EXPECT_EQ(server_.requests(), std::vector<std::string>{std::string(kArchiveName) + "?" + kAccessToken});
  EXPECT_EQ(out_.str().find(kAccessToken), std::string::npos);
  EXPECT_EQ(log_home_.log_text().find(kAccessToken), std::string::npos);

  // Installed again before a restart: the running build stays the way back.
  serve_archive({{"tessary-app", "newer build", AE_IFREG, 0755}});
  // running_ still identifies the old build although the installed file is now the new one. As the
  // two differ, the file being replaced never ran, and it must not push the old build out of the
  // .previous place.
  ASSERT_TRUE(install(version_file({.version = "1.3.0"})).ok());
  EXPECT_EQ(read_file(installed()), "newer build");
  EXPECT_EQ(read_file(folder() / "tessary-app.previous"), "old build");

  // After a restart into it, the next update keeps the build it replaces.
  running_ = tessary::update::file_identity(installed());
  serve_archive({{"tessary-app", "newest build", AE_IFREG, 0755}});
  ASSERT_TRUE(install(version_file({.version = "1.4.0"})).ok());
  EXPECT_EQ(read_file(installed()), "newest build");
  EXPECT_EQ(read_file(folder() / "tessary-app.previous"), "newer build");
}

TEST_F(ArchiveInstall, RefusesOrFailsBeforeChangingAnything) {
  struct Case {
    const char* what;
    std::function<nlohmann::json(ArchiveInstall&)> release;
    std::string error_start;
    std::vector<tessary::testing::ArchiveEntry> archive = {};  // empty: the one served in SetUp
    int status = 200;
  };
  // Makes a release whose entry is altered after signing. The work is put off until the loop calls
  // it, because version_file reads the archive served at that moment; signing and change are
  // captured by value to outlive this call.
  const auto entry_changed = [](Signing signing, std::function<void(nlohmann::json&)> change) {
    return [signing, change](ArchiveInstall& test) {
      auto release = test.version_file(signing);
      change(release["linux"]["x86_64"]);
      return release;
    };
  };
  // Leaves the entry as signed, for cases where the signature fits the facts and the facts
  // themselves, the key or the archive must cause the refusal.
  const auto signed_as = [&](Signing signing) { return entry_changed(signing, [](nlohmann::json&) {}); };
  const std::string refused = "The update was refused: ";
  const std::string not_verified = refused + "its signature does not verify against the keys built into this application";
  // Each case differs from a good release in one respect, so its text shows which check refused
  // it. The size case sits one byte past the limit: (1 << 30) + 1 is 1073741825 against
  // 1073741824. The two cases with a wrong length sign a size ten bytes off the real archive,
  // which can come to light only during the download.
  const std::vector<Case> cases{
      {"unsigned", entry_changed({}, [](nlohmann::json& e) { e.erase("signature"); }), refused + "it is not signed"},
      {"signature of other bytes",
       entry_changed({}, [](nlohmann::json& e) { e["signature"] = tessary::text::base64_encode(std::string(64, 'x')); }),
       not_verified},
      {"unknown key", signed_as({.pem = tessary::testing::untrusted_key_pem()}), not_verified},
      {"unknown key, named",
       entry_changed({.pem = tessary::testing::untrusted_key_pem()},
                     [](nlohmann::json& e) {
                       // Naming the signer's key in the entry must not make it trusted: the
                       // signature does fit this key, but the key is not among those the installer
                       // was given.
                       e["key"] = tessary::text::base64_encode(
                           tessary::release::public_key(tessary::testing::untrusted_key_pem()).value());
                     }),
       refused + "it is signed with a key this application does not trust"},
      {"the running version again", signed_as({.version = "1.0.0"}),
       refused + "version 1.0.0 is not newer than the running version 1.0.0"},
      {"an older release replayed", signed_as({.version = "0.9.9"}),
       refused + "version 0.9.9 is not newer than the running version 1.0.0"},
      {"another architecture", signed_as({.architecture = "aarch64"}),
       refused + "it is built for aarch64, this machine is x86_64"},
      {"no size", entry_changed({}, [](nlohmann::json& e) { e.erase("size"); }),
       refused + "the version file gives no size for it"},
      {"over the unpack cap", signed_as({.size = (std::uint64_t{1} << 30) + 1}),
       refused + "its size of 1073741825 bytes is over the limit of 1073741824 bytes"},
      {"longer than declared", [](ArchiveInstall& t) { return t.version_file({.size = t.archive_.size() - 10}); },
       refused + "the download is longer than the declared "},
      {"shorter than declared", [](ArchiveInstall& t) { return t.version_file({.size = t.archive_.size() + 10}); },
       refused + "the download ended after "},
      {"digest mismatch", signed_as({.sha256 = std::string(64, 'a')}), refused + "the download's SHA-256 is "},
      {"no digest", entry_changed({}, [](nlohmann::json& e) { e["sha256"] = "abc"; }),
       refused + "its SHA-256 is not 64 hexadecimal digits"},
      {"error page", signed_as({}), "Failed to download the update: status 404 Not Found", {}, 404},
      {"no executable at the root", signed_as({}), "The update archive holds no tessary-app executable at its root",
       {{"bin/tessary-app", "x", AE_IFREG, 0755}}},
      {"hostile entry", signed_as({}), "The update archive holds an unsafe entry: ../tessary-app",
       {{"../tessary-app", "x", AE_IFREG, 0755}}},
  };
  for (const auto& [what, release, error_start, archive, status] : cases) {
    // Served before release(*this) runs below, so that the digest and size in the version file
    // belong to this case's archive.
    if (!archive.empty()) serve_archive(archive);
    // Replaces the response but not archive_, so the version file stays valid and the status alone
    // makes the install fail.
    if (status != 200) server_.serve(kArchiveName, {status, "<html>Not Found</html>", "text/html"});
    const auto installed_status = install(release(*this));
    ASSERT_FALSE(installed_status.ok()) << what;
    // Compares just the start, because some messages go on with figures that depend on the
    // archive, such as its byte count or digest.
    EXPECT_EQ(installed_status.error().substr(0, error_start.size()), error_start) << what << ": " << installed_status.error();
    EXPECT_EQ(read_file(installed()), "old build") << what;
    EXPECT_EQ(names_in(folder()), std::vector<std::string>{"tessary-app"}) << what;
    // One level above the installation folder, where an entry named ../tessary-app would land if
    // it were unpacked relative to that folder.
    EXPECT_FALSE(fs::exists(scratch_.root() / "tessary-app")) << what;
    SetUp();
  }
}

TEST_F(ArchiveInstall, ReportsTheDownloadWhileASlowServerSendsIt) {
  std::string noise(256 * 1024, '\0');
  // Fills the file with varied bytes, beginning 0, 187, 119, because gzip would shrink a uniform
  // 256 KiB to almost nothing and leave too little to send in several pieces.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  serve_archive({{"tessary-app", noise, AE_IFREG, 0755}}, std::chrono::milliseconds(120));
  std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>> events;
  const auto status = install(version_file(), [&events](std::string_view step, std::uint64_t received, std::uint64_t total) {
    events.emplace_back(step, received, total);
  });
  ASSERT_TRUE(status.ok()) << status.error();
  std::vector<std::uint64_t> downloaded;
  for (const auto& [step, received, total] : events) {
    if (step != "downloading") continue;
    EXPECT_EQ(total, archive_.size());
    // Strictly greater: a report that repeats the previous byte count fails as well as one that
    // goes back.
    if (!downloaded.empty()) EXPECT_GT(received, downloaded.back());
    downloaded.push_back(received);
  }
  ASSERT_GE(downloaded.size(), 4u) << "the start, pieces on the way and the end";
  EXPECT_EQ(downloaded.back(), archive_.size());
  // Guards the index below, where size() - 2 is unsigned and would wrap round with fewer than two
  // events.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::get<0>(events[events.size() - 2]), "verifying");
  EXPECT_EQ(std::get<0>(events.back()), "installing");
}

TEST_F(ArchiveInstall, ADownloadThatStallsEndsWithTheLowSpeedTextAndLeavesNothingBehind) {
  // Every declared byte arrives, but the body never ends.
  server_.serve(kArchiveName, {200, archive_, "application/octet-stream", {}, true});
  // One second replaces the default limit, which keeps the wait short and also sets the "1 second"
  // in the expected text.
  const auto status = install(version_file(), {}, std::chrono::seconds(1));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "Failed to download the update: the transfer stalled: less than 1 byte a second for 1 second");
  EXPECT_EQ(read_file(installed()), "old build");
  EXPECT_EQ(names_in(folder()), std::vector<std::string>{"tessary-app"});
}

TEST_F(ArchiveInstall, ANotWritableFolderIsNamedAndNothingIsDownloaded) {
  // Built while the folder is still writable and the process has its own identity, so that only
  // the install meets the restriction.
  const auto release = version_file();
  fs::permissions(folder(), fs::perms(0555));
  // Root passes every permission check; taking an ordinary user's file-system identity restores them
  // for this thread alone.
  const bool root = ::geteuid() == 0;
  if (root) ::setfsuid(65534);
  const auto status = install(release);
  // Comes before the permissions are restored, since user 65534 does not own the folder and could
  // not change its mode. Both are undone before the first ASSERT, whose early return would
  // otherwise skip them.
  if (root) ::setfsuid(0);
  fs::permissions(folder(), fs::perms(0755));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "The installation folder " + folder().string() + " is not writable: Permission denied");
  // No request at all shows that the folder is checked before the download starts.
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(read_file(installed()), "old build");
}

TEST(StaleStaging, FoldersLeftByAnEndedInstallGoAtStart) {
  tessary::testing::ScratchFolder scratch;
  write_file(scratch.root() / "tessary-app", "build");
  write_file(scratch.root() / ".tessary-app-update-Ab12Cd" / "release-archive", "half a download");
  write_file(scratch.root() / "notes" / "kept", "kept");
  // Takes the path of the executable and clears staging folders beside it. The notes folder has to
  // survive, which shows that folders are picked by name and not merely for being there.
  tessary::update::remove_stale_staging(scratch.root() / "tessary-app");
  EXPECT_EQ(names_in(scratch.root()), (std::vector<std::string>{"notes", "tessary-app"}));
}

TEST(FileDigest, EndsOnceStopped) {
  tessary::testing::ScratchFolder scratch;
  write_file(scratch.root() / "archive", std::string(1 << 20, 'x'));
  std::stop_source stop;
  // Requested before the digest starts, so the outcome does not depend on timing: a digest that
  // ignored the token would succeed on this 1 MiB file and fail the test.
  stop.request_stop();
  const auto digest = tessary::digest::sha256_of_file(scratch.root() / "archive", stop.get_token());
  ASSERT_FALSE(digest.ok());
  EXPECT_EQ(digest.error(), tessary::digest::kDigestStopped);
}

TEST(ExecutableSwap, RenamesTheReplacementIntoPlace) {
  tessary::testing::ScratchFolder scratch;
  const auto installed = scratch.root() / "tessary-app";
  const auto replacement = scratch.root() / "staging" / "tessary-app";
  write_file(installed, "old");
  fs::permissions(installed, fs::perms(0700));
  write_file(replacement, "new");
  // Read before the swap, because the rename takes the file away from this path.
  const ino_t replacement_inode = inode_of(replacement);
  // Passes no running identity, and the replaced file is still expected to be kept as .previous.
  ASSERT_TRUE(tessary::update::swap_executable(installed, replacement, scratch.root() / "staging", std::nullopt).ok());
  EXPECT_EQ(inode_of(installed), replacement_inode) << "moved with rename, never written in place";
  EXPECT_EQ(fs::status(installed).permissions(), fs::perms(0700));
  EXPECT_EQ(read_file(scratch.root() / "tessary-app.previous"), "old");
}

}  // namespace
