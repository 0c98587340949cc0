#pragma once
// The host's log file, shared by standard output, standard error and log_to_file.
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::log {

// The rule of the macOS shell: "/Users/" + user + "/Desktop/log.txt". "unknown" stands in for a user name
// that is missing, not UTF-8, or would lead out of the users folder (empty, ".", "..", or holding a slash).
std::string users_folder_log_path(const std::optional<std::string>& user);

// log.txt in the user's desktop folder as the desktop names it (the XDG user-dirs settings, else
// $HOME/Desktop): the folder's name follows the user's locale and the home need not be under /home.
std::string desktop_log_path();

// The log file of this process, named by the platform's rule above and computed once, so that start-up
// and every later log_to_file agree even if the environment changes meanwhile. Any thread.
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
