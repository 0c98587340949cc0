#pragma once
// The window shell: one native window with the system web view, the asset-store scheme, the script bridge,
// the application menu and the services that need the platform (clipboard, dialogs, notifications,
// relaunch). Each platform implements it in its own folder (gtk/).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/asset_store.hpp"
#include "bridge/command_table.hpp"
#include "bridge/page_events.hpp"
#include "single_instance.hpp"
#include "update/installed_update.hpp"

namespace tessary::shell {

struct ShellSetup {
  const assets::AssetStore& assets;
  bridge::CommandTable app_commands;  // with the host's platform-free services
  std::filesystem::path executable;  // recorded at start; a relaunch starts it, an update may have replaced it
  // "NAME=value" secrets the host was given in its environment (taken out of it); a relaunched instance
  // gets them back in its own environment.
  std::vector<std::string> secret_environment;
  // Connected to the interface page while the window exists.
  bridge::PageEvents& page_events;
  // Set once an update has been swapped in: the relaunch then starts it under a watcher.
  const update::InstalledUpdate& installed_update;
  // Called when the interface page has first loaded.
  std::function<void()> page_loaded;
  // Later launches raise the window and hand over their files; given up before a relaunch.
  SingleInstance& instance;
  // Absolute paths from this launch's command line, opened once the workspace asks for them.
  std::vector<std::string> opened_files;
};

// Creates the window hidden and full screen, shows it from the start-up hook, and runs the event loop until
// the application quits. Returns the process exit status. Main thread only.
int run_window_shell(ShellSetup setup);

}  // namespace tessary::shell
