#pragma once
// What the application menu holds, in the words and shortcuts of the Linux desktop; app_menu.cpp turns it
// into GTK menus.
#include <string>
#include <vector>

namespace tessary::shell::gtk {

enum class MenuAction { Close, Quit, Undo, Redo, Cut, Copy, Paste, SelectAll, Fullscreen, Minimize, Maximize, About };

struct MenuItem {
  std::string title;  // empty: a separator
  // In GTK's accelerator notation ("<Control>q"); empty for none.
  std::string shortcut;
  // Bound on the window. The editing shortcuts are only shown: the web view handles them itself, and the page
  // sees those keys first.
  bool window_shortcut = false;
  MenuAction action = MenuAction::About;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

std::vector<Menu> app_menu_layout();

}  // namespace tessary::shell::gtk
