/*
 * Walks the whole menu layout once, gathering the item titles and the shortcuts marked as the
 * window's, then checks that no foreign title occurs and that the shortcuts match the expected map
 * exactly.
 */
#include "gtk/app_menu_layout.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using tessary::shell::gtk::app_menu_layout;

// The desktop's words: no item of another platform's application menu, and the window's shortcuts kept.
TEST(AppMenuLayout, UsesTheDesktopsWordsAndKeepsTheWindowShortcuts) {
  std::map<std::string, std::string> window_shortcuts;
  std::set<std::string> titles;
  for (const auto& menu : app_menu_layout()) {
    for (const auto& item : menu.items) {
      titles.insert(item.title);
      if (item.window_shortcut) {
        // emplace refuses a key it already holds, so two items claiming one window shortcut fail
        // here.
        EXPECT_TRUE(window_shortcuts.emplace(item.shortcut, item.title).second) << item.shortcut;
      }
    }
  }
  for (const char* foreign : {"Hide", "Hide Others", "Show All", "Services", "Zoom", "Enter Full Screen", "Close Window"}) {
    EXPECT_EQ(titles.count(foreign), 0u) << foreign;
  }
  const std::map<std::string, std::string> expected{
      {"<Control>q", "Quit"}, {"<Control>w", "Close"}, {"F11", "Fullscreen"}, {"<Control>m", "Minimize"}};
  EXPECT_EQ(window_shortcuts, expected);
}

}  // namespace
