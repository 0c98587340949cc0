#pragma once
// The host's log file, shared by standard output, standard error and log_to_file.
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::log {

// log.txt in the user's desktop folder, as the platform names it (platform/user_folders.hpp), computed once,
// so that start-up and every later log_to_file agree even if the environment changes meanwhile. Any thread.
const std::string& log_file_path();

// Start-up: creates the folder holding path when it is missing (rwx for the user only), empties or creates
// the log file, writes the two notices to the original streams, then points standard output and standard
// error at the file (appending; stdout line-buffered). An error value ("Failed to create log file: " and
// the system's text) means the file could not be created; the streams are then untouched. Main thread,
// before any other thread exists.
Status start_log_file(const std::string& path);

// Appends message and a line break to the log file, opening and closing it on every call. Failures are
// reported on standard error and never end the process. Any thread.
void log_to_file(std::string_view message);

}  // namespace tessary::log
