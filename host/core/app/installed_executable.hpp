#pragma once
// The path this executable was started from. Read once at start: after an update has been swapped in,
// /proc/self/exe names the replaced file, while the recorded path names the new one, which a relaunch starts.
#include <filesystem>

namespace tessary::app {

// Empty when the system does not tell. Main thread, at start.
std::filesystem::path installed_executable();

}  // namespace tessary::app
