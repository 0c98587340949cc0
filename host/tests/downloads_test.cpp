/*
 * Checks three small decisions with tables of inputs: which file name to offer for a download,
 * which folder to save in, and whether a link that asks for a new window goes to the default
 * browser. Each function is called directly; the folder test alone touches the disk, inside a
 * temporary home.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "downloads/save_target.hpp"
#include "navigation/new_window_links.hpp"
#include "temp_home.hpp"

namespace {

using tessary::downloads::default_save_folder;
using tessary::downloads::suggested_file_name;
using tessary::navigation::opens_in_default_browser;

TEST(SuggestedFileName, KeepsOnlyAPlainVisibleName) {
  struct Case {
    std::string page_name;
    std::string offered;
  };
  const std::string long_name = std::string(254, 'a') + "é.pdf";  // é straddles byte 255
  // Slash and backslash both separate folders, and the last part is kept. Leading dots and spaces
  // go, even when mixed, control characters become underscores, and a name with nothing left
  // becomes download. The long name is 260 bytes; a cut at 255 would split the two-byte é, so it
  // ends at 254.
  for (const auto& [page_name, offered] : std::vector<Case>{
           {"invoice.pdf", "invoice.pdf"},
           {"Quarterly report (final).docx", "Quarterly report (final).docx"},
           {"../../.bashrc", "bashrc"},
           {"/etc/passwd", "passwd"},
           {"..\\..\\evil.sh", "evil.sh"},
           {".hidden", "hidden"},
           {". . .profile", "profile"},
           {"name.tar.gz", "name.tar.gz"},
           {"two\nlines\t.txt", "two_lines_.txt"},
           {"trailing   ", "trailing"},
           {"folder/", "download"},
           {"..", "download"},
           {"", "download"},
           {"   ", "download"},
           {"отчёт.xlsx", "отчёт.xlsx"},
           {long_name, std::string(254, 'a')},
       }) {
    EXPECT_EQ(suggested_file_name(page_name), offered) << page_name.substr(0, 40);
  }
}

TEST(DefaultSaveFolder, IsTheDownloadFolderWhenItExistsElseHome) {
  const tessary::testing::TempHome temp;
  const auto home = temp.root() / "home";
  const auto downloads = temp.root() / "Downloads";
  std::filesystem::create_directories(home);
  EXPECT_EQ(default_save_folder(std::nullopt, home), home);
  // The same path is asked for before and after it is created, so the result has to follow the
  // disk at the time of the call.
  EXPECT_EQ(default_save_folder(downloads, home), home) << "a configured folder that does not exist";
  std::filesystem::create_directories(downloads);
  EXPECT_EQ(default_save_folder(downloads, home), downloads);
}

TEST(NewWindowLinks, OnlyWebAddressesTheUserClickedOpenInTheBrowser) {
  struct Case {
    std::string uri;
    bool user_gesture;
    bool opens;
  };
  // Both conditions must hold: a user gesture and an http or https scheme. The scheme is compared
  // whole and in any letter case, so HTTPS passes and httpx does not.
  for (const auto& [uri, user_gesture, opens] : std::vector<Case>{
           {"http://127.0.0.1:5901/help", true, true},
           {"https://example.org/", true, true},
           {"HTTPS://example.org/", true, true},
           {"https://example.org/", false, false},
           {"file:///etc/passwd", true, false},
           {"data:text/html,<p>hi</p>", true, false},
           {"blob:http://127.0.0.1/1234", true, false},
           {"javascript:alert(1)", true, false},
           {"about:blank", true, false},
           {"tessary://localhost/index.html", true, false},
           {"httpx://example.org/", true, false},
           {"", true, false},
       }) {
    EXPECT_EQ(opens_in_default_browser(uri, user_gesture), opens) << uri << " gesture " << user_gesture;
  }
}

}  // namespace
