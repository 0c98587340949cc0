/*
 * Unpacks small gzipped tar archives, written on the spot by write_archive, and checks both what
 * lands on disk and what is refused. Each test gets its own temporary folder from the fixture,
 * with the archive beside the unpack destination, so an entry that climbs one level up would show
 * next to them. The room check passed to unpack_archive is a callback that sees the total unpacked
 * size and can veto the work. Refusals are compared by the start of their error text.
 */
#include "update/archive_unpacker.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "archive_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using tessary::testing::ArchiveEntry;
using tessary::testing::write_archive;
using tessary::update::RoomCheck;
using tessary::update::unpack_archive;

// Accepts whatever size is asked for, so tests that use it fail or pass for reasons other than
// room.
const RoomCheck kRoomEnough = [](std::uint64_t) -> tessary::Status { return tessary::Done{}; };

class ArchiveUnpacker : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tessary-unpack-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directory(destination());
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path archive() const { return root_ / "release.tar.gz"; }
  fs::path destination() const { return root_ / "unpacked"; }
  fs::path root_;
};

TEST_F(ArchiveUnpacker, UnpacksFilesAndFoldersWithTheirExecuteBits) {
  write_archive(archive(), {{"./", "", AE_IFDIR, 0755},
                            {"./tessary-app", "#!/bin/sh\n", AE_IFREG, 04755},
                            {"share/notes.txt", "notes", AE_IFREG, 0640}});
  ASSERT_TRUE(unpack_archive(archive(), destination(), kRoomEnough).ok());
  struct stat app {};
  ASSERT_EQ(::stat((destination() / "tessary-app").c_str(), &app), 0);
  // The mask 07777 keeps the set-id bits in the comparison: an unpacked mode of 04755 would fail
  // here, while a mask of 0777 would hide it.
  EXPECT_EQ(app.st_mode & 07777, 0755) << "execute bits kept, set-id dropped";
  std::ifstream notes(destination() / "share" / "notes.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "notes");
}

TEST_F(ArchiveUnpacker, RefusesHostileArchivesAndWritesNothingOutside) {
  struct Case {
    const char* what;
    std::vector<ArchiveEntry> entries;
    std::string error_start;
  };
  const std::string unsafe = "The update archive holds an unsafe entry: ";
  const std::vector<Case> cases{
      {"absolute path", {{"/tmp/tessary-escaped", "x"}}, unsafe + "/tmp/tessary-escaped (a name outside"},
      {"climbing out", {{"../escaped", "x"}}, unsafe + "../escaped (a name outside"},
      {"climbing out midway", {{"share/../../escaped", "x"}}, unsafe + "share/../../escaped (a name outside"},
      {"symbolic link out", {{"share", "", AE_IFLNK, 0777, ".."}, {"share/escaped", "x"}},
       unsafe + "share (a symbolic link)"},
      {"hard link", {{"tessary-app", "x"}, {"second", "", AE_IFREG, 0644, "", "tessary-app"}},
       unsafe + "second (a hard link)"},
      {"device node", {{"null", "", AE_IFCHR}}, unsafe + "null (neither a file nor a folder)"},
      {"name twice", {{"tessary-app", "x"}, {"tessary-app", "y"}}, "Failed to unpack tessary-app: File exists"},
      {"oversized", {{"tessary-app", std::string(600, 'a')}, {"data", std::string(600, 'b')}},
       "The update archive unpacks to more than 1000 bytes"},
  };
  for (const auto& [what, entries, error_start] : cases) {
    // A refused archive may still have left files, as in the "name twice" case where the first
    // entry is good, so each case starts from an empty destination.
    fs::remove_all(destination());
    fs::create_directory(destination());
    write_archive(archive(), entries);
    // The limit of 1000 bytes applies to the sum: the oversized case has two entries of 600 bytes,
    // each within the limit, together 1200.
    const auto status = unpack_archive(archive(), destination(), kRoomEnough, 1000);
    ASSERT_FALSE(status.ok()) << what;
    EXPECT_EQ(status.error().substr(0, error_start.size()), error_start) << what;
    EXPECT_FALSE(fs::exists(root_ / "escaped")) << what;
    EXPECT_FALSE(fs::exists("/tmp/tessary-escaped")) << what;
  }
}

TEST_F(ArchiveUnpacker, WeighsTheWholeUnpackedSizeAgainstTheRoomBeforeWritingAnything) {
  // Small once packed: the room has to be judged by what unpacking writes, not by the archive's size.
  write_archive(archive(), {{"share/first", std::string(600, 'a')}, {"tessary-app", std::string(5000, 'b')}});
  std::vector<std::uint64_t> asked;
  // Records each size it is asked about before refusing, so the test can tell one question about
  // 600 + 5000 = 5600 bytes from one question per entry.
  const RoomCheck room = [&asked](std::uint64_t bytes) -> tessary::Status {
    asked.push_back(bytes);
    return tessary::Error{"no room for " + std::to_string(bytes) + " bytes"};
  };
  const auto status = unpack_archive(archive(), destination(), room);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "no room for 5600 bytes");
  EXPECT_EQ(asked, std::vector<std::uint64_t>{5600});
  EXPECT_TRUE(fs::is_empty(destination())) << "not even the first entry or its folder";

  // An unsafe entry after a good one is refused before the good one is written, too.
  write_archive(archive(), {{"share/first", "x"}, {"../escaped", "x"}});
  EXPECT_FALSE(unpack_archive(archive(), destination(), kRoomEnough).ok());
  EXPECT_TRUE(fs::is_empty(destination()));
}

TEST_F(ArchiveUnpacker, ReportsWhatIsNoArchive) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // unpacking starts.
  std::ofstream(archive()) << "<html>Not Found</html>";
  const auto status = unpack_archive(archive(), destination(), kRoomEnough);
  ASSERT_FALSE(status.ok());
  // rfind with position 0 matches only at the very start, which leaves the reader library's own
  // wording after the prefix open.
  EXPECT_EQ(status.error().rfind("The update archive cannot be read: ", 0), 0u) << status.error();
}

}  // namespace
