/*
 * Describes the menu bar as plain data built afresh on each call, with no GTK object involved, so
 * titles, shortcuts and order are all changed here.
 */
#include "app_menu_layout.hpp"

#include "app/app_config.hpp"

namespace tessary::shell::gtk {

std::vector<Menu> app_menu_layout() {
  // Value-initialised: the empty title makes it a separator, while its action stays at the default
  // About, so code walking the items must test the title before it looks at the action.
  const MenuItem separator{};
  return {
      {"File",
       {
           {"Close", "<Control>w", true, MenuAction::Close},
           separator,
           {"Quit", "<Control>q", true, MenuAction::Quit},
       }},
      {"Edit",
       {
           {"Undo", "<Control>z", false, MenuAction::Undo},
           {"Redo", "<Control><Shift>z", false, MenuAction::Redo},
           separator,
           {"Cut", "<Control>x", false, MenuAction::Cut},
           {"Copy", "<Control>c", false, MenuAction::Copy},
           {"Paste", "<Control>v", false, MenuAction::Paste},
           separator,
           {"Select All", "<Control>a", false, MenuAction::SelectAll},
       }},
      {"View", {{"Fullscreen", "F11", true, MenuAction::Fullscreen}}},
      {"Window",
       {
           {"Minimize", "<Control>m", true, MenuAction::Minimize},
           {"Maximize", "", false, MenuAction::Maximize},
       }},
      {"Help", {{"About " + std::string(app::kProductName), "", false, MenuAction::About}}},
  };
}

}  // namespace tessary::shell::gtk
