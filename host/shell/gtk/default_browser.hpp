#pragma once
#include <gtk/gtk.h>

namespace tessary::shell::gtk {

// Hands uri to the user's default handler for its scheme (for a web address, the user's browser) without
// waiting for it: looking the handler up or starting it may take a while. The outcome is logged. Main thread
// only; widget gives the display the browser starts on.
void open_in_default_browser(GtkWidget* widget, const char* uri);

}  // namespace tessary::shell::gtk
