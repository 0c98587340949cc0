/*
 * Checks two rules for finding the desktop folder, both fed plain values instead of the disk or
 * the environment: xdg_user_dir reads a folder from the text of a user-dirs file, and
 * users_desktop_folder builds a path from a user name that may be absent or unfit.
 */
#include "platform/folder_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tessary::platform::users_desktop_folder;
using tessary::platform::xdg_user_dir;

TEST(FolderRules, UserDirsNameTheFolderAsTheDesktopReadsThem) {
  struct Case {
    std::string file;
    std::optional<std::string> folder;
  };
  // $HOME becomes the given home, a trailing slash goes, and the last usable line wins: a relative
  // path is passed over, so the earlier /home/alice/a stands.
  for (const auto& [file, folder] : std::vector<Case>{
           {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/alice/Schreibtisch"},
           {"# comment\nXDG_DESKTOP_DIR=\"/data/desk/\"", "/data/desk"},
           {"  XDG_DESKTOP_DIR = \"$HOME\"\n", "/home/alice"},
           {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "/home/alice/b"},
           {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"relative\"\n", "/home/alice/a"},
           {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", std::nullopt},
           {"XDG_DESKTOP_DIR=$HOME/unquoted\n", std::nullopt},
           {"", std::nullopt},
       }) {
    EXPECT_EQ(xdg_user_dir(file, "XDG_DESKTOP_DIR", "/home/alice"), folder) << file;
  }
}

TEST(FolderRules, UsersFolderRuleNeverLeavesTheUsersFolder) {
  struct Case {
    std::optional<std::string> user;
    std::string expected;
  };
  // \xFF\xFE is not valid UTF-8 and a/b holds a separator, so both give unknown; ..alice merely
  // starts with dots and is kept.
  for (const auto& [user, expected] : std::vector<Case>{
           {"alice", "/Users/alice/Desktop"},
           {std::nullopt, "/Users/unknown/Desktop"},
           {"\xFF\xFE", "/Users/unknown/Desktop"},
           {"..", "/Users/unknown/Desktop"},
           {".", "/Users/unknown/Desktop"},
           {"", "/Users/unknown/Desktop"},
           {"../../tmp", "/Users/unknown/Desktop"},
           {"a/b", "/Users/unknown/Desktop"},
           {"..alice", "/Users/..alice/Desktop"},
       }) {
    EXPECT_EQ(users_desktop_folder(user), expected) << user.value_or("(unset)");
  }
}

}  // namespace
