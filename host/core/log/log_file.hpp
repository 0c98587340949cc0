#pragma once
// The host's log file, shared by standard output, standard error and log_to_file.
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::log {

// users_dir + "/" + user + "/Desktop/log.txt"; "unknown" stands in for a missing or non-UTF-8 user name.
std::string log_file_path(const std::optional<std::string>& user, std::string_view users_dir);

// The path for this process: USER from the environment; the users folder is the platform's, unless
// TESSARY_USERS_DIR names another one (tests use it so they never touch a real desktop). Any thread.
std::string log_file_path_from_environment();

// Start-up: empties or creates the log file, writes the two notices to the original streams, then points
// standard output and standard error at the file (appending; stdout line-buffered). An error value means
// the file could not be created; the streams are then untouched. Main thread, before any other thread exists.
Status start_log_file(const std::string& path);

// Appends message and a line break to the log file, opening and closing it on every call. Failures are
// reported on standard error and never end the process. Any thread.
void log_to_file(std::string_view message);

}  // namespace tessary::log
