#pragma once
#include <webkit2/webkit2.h>

namespace tessary::shell::gtk {

// Builds the application menu bar (application, File, Edit, View, Window) for window and view. The bar is
// hidden while the window is full screen, like the menu bar of a full-screen application elsewhere; its
// window shortcuts keep working. Main thread only.
GtkWidget* build_app_menu(GtkWindow* window, WebKitWebView* view);

}  // namespace tessary::shell::gtk
