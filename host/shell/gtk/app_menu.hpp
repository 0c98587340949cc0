#pragma once
#include <webkit2/webkit2.h>

namespace tessary::shell::gtk {

// Builds the application menu bar (app_menu_layout.hpp) for window and view. The bar is
// hidden while the window is full screen, like the menu bar of a full-screen application elsewhere; its
// window shortcuts keep working. Main thread only.
GtkWidget* build_app_menu(GtkWindow* window, WebKitWebView* view);

}  // namespace tessary::shell::gtk
