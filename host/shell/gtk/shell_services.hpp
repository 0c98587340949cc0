#pragma once
#include <gtk/gtk.h>

#include "bridge/command_table.hpp"

namespace tessary::shell::gtk {

// The window shell's own services under their reserved names (clipboard, notifications, file-open dialog,
// application version, relaunch), all answered on the main thread. window must outlive the table.
bridge::CommandTable shell_services(GtkWindow* window);

}  // namespace tessary::shell::gtk
