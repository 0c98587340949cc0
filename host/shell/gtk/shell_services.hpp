#pragma once
#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/command_table.hpp"
#include "single_instance.hpp"
#include "update/installed_update.hpp"

namespace tessary::shell::gtk {

// The window shell's own services under their reserved names (clipboard, notifications, file-open dialog,
// relaunch of `executable`), all answered on the main thread; the core answers the others. window must
// outlive the table. secret_environment: "NAME=value" entries handed to a relaunched instance in its
// environment. Once `installed_update` holds a version, the relaunch starts it under a watcher that rolls it
// back should it not open; installed_update must outlive the table, and so must `instance`, which a relaunch
// gives up first.
bridge::CommandTable shell_services(GtkWindow* window, const std::filesystem::path& executable,
                                    std::vector<std::string> secret_environment,
                                    const update::InstalledUpdate& installed_update, SingleInstance& instance);

}  // namespace tessary::shell::gtk
