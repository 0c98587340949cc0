#pragma once
#include <gtk/gtk.h>

namespace tessary::shell::gtk {

// Gives window the bundle icons, carried inside the executable, in every size there is; the window manager
// picks the one that fits. An icon that cannot be read is logged and left out. Main thread only.
void set_window_icons(GtkWindow* window);

}  // namespace tessary::shell::gtk
