#include "update/installation.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "temp_home.hpp"

namespace {

using tessary::update::installation_keeper;
using tessary::update::Keeper;

// A file some package lists is the package manager's to update, even where the user can write (root writes
// /usr/bin); a copy no list names, or one named only in a file of another kind, updates itself.
TEST(Installation, APackagedCopyIsThePackageManagersAndTheUsersOwnUpdatesItself) {
  tessary::testing::TempHome home;
  const auto lists = home.root() / "info";
  const auto bin = home.root() / "usr" / "bin";
  std::filesystem::create_directories(lists);
  std::filesystem::create_directories(bin);
  const auto packaged = bin / "tessary-app";
  std::ofstream(lists / "tessary-app.list") << "/.\n/usr\n" << bin.string() << "\n" << packaged.string() << "\n";
  std::ofstream(lists / "other.list") << (bin / "other").string() << "\n";
  std::ofstream(lists / "tessary-app.md5sums") << "0123  " << (bin / "mine").string() << "\n";

  EXPECT_EQ(installation_keeper(packaged, lists), Keeper::PackageManager);
  EXPECT_EQ(installation_keeper(bin / "other", lists), Keeper::PackageManager);
  EXPECT_EQ(installation_keeper(bin / "mine", lists), Keeper::Itself);
  EXPECT_EQ(installation_keeper(home.root() / "tessary-app", lists), Keeper::Itself);
  EXPECT_EQ(installation_keeper(home.root() / "tessary-app", home.root() / "no-lists"), Keeper::Itself);
}

TEST(Installation, AFolderTheUserCannotWriteIsThePackageManagers) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
  tessary::testing::TempHome home;
  const auto locked = home.root() / "locked";
  std::filesystem::create_directories(locked);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  EXPECT_EQ(installation_keeper(locked / "tessary-app", home.root()), Keeper::PackageManager);
  ::chmod(locked.c_str(), 0755);
}

}  // namespace
