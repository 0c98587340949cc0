#pragma once
#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/command_table.hpp"

namespace tessary::shell::gtk {

// The window shell's own services under their reserved names (clipboard, notifications, file-open dialog,
// relaunch of `executable`), all answered on the main thread; the core answers the others. window must
// outlive the table. secret_environment: "NAME=value" entries handed to a relaunched instance in its
// environment.
bridge::CommandTable shell_services(GtkWindow* window, const std::filesystem::path& executable,
                                    std::vector<std::string> secret_environment);

}  // namespace tessary::shell::gtk
