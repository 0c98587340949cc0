#pragma once
#include <gtk/gtk.h>

namespace tessary::shell::gtk {

// Gives window the bundle icons, carried inside the executable, in every size there is; the window manager
// picks the one that fits. An icon that cannot be read is logged and left out. Main thread only.
void set_window_icons(GtkWindow* window);

// The 128-pixel icon, for the About box, which otherwise looks the application's icon up in the icon theme and
// shows a broken image where it is not installed (a build folder, a portable copy). Null when it cannot be
// read (logged). The caller owns the reference. Main thread only.
GdkPixbuf* about_box_logo();

}  // namespace tessary::shell::gtk
