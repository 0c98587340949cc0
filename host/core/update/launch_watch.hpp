#pragma once
// Rollback after an update: the relaunch starts the new build under a watcher (the build that installed it,
// run as `tessary-app --watch-update <installed path> <version>`). The new build tells the watcher over a
// socket that its page has loaded; if it exits first, or has not loaded its page within the grace time, the
// watcher puts the previous executable back and starts it, so the user is never left without an application.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "files/file_descriptor.hpp"
#include "result.hpp"

namespace tessary::update {

inline constexpr char kWatchUpdateOption[] = "--watch-update";
// Names the watcher's socket in the new build's environment.
inline constexpr char kPageLoadedVariable[] = "TESSARY_PAGE_LOADED_FD";
// Carries the rollback's log line to the previous build the watcher starts again.
inline constexpr char kRolledBackVariable[] = "TESSARY_ROLLED_BACK";
inline constexpr std::chrono::seconds kPageLoadGrace{30};

// Starts `executable` in a process group of its own and waits until it reports its page loaded (success),
// exits ("it exited with status 3 before loading its page", "it ended by signal 11 before loading its page"),
// or `grace` passes ("it had not loaded its page 30 seconds after its start"; its process group is ended).
Status watch_launch(const std::filesystem::path& executable, std::chrono::milliseconds grace);

// Copies "<installed>.previous" over `installed` through a new file renamed into place; the copy stays, so
// "previous" still names the build that works.
Status restore_previous(const std::filesystem::path& installed);

// The watcher's whole run: watch the new build; when it fails, restore the previous one and replace this
// process with it, its environment holding kRolledBackVariable = "The update to version <version> was rolled
// back: <reason>". Returns the exit status when it does not replace itself.
int run_update_watch(const std::filesystem::path& installed, const std::string& version,
                     std::chrono::milliseconds grace = kPageLoadGrace);

// In the new build, at start: the watcher's socket, taken out of the environment and closed on exec, so no
// program the host starts inherits it. Empty when the host was not started by a watcher.
files::FileDescriptor take_page_loaded_socket();

// Tells the watcher the page has loaded, once; the socket is closed after.
void send_page_loaded(files::FileDescriptor& socket);

// In the previous build started again by a watcher: the rollback's line, taken out of the environment.
std::optional<std::string> take_rollback_note();

}  // namespace tessary::update
