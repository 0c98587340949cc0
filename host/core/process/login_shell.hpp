#pragma once
// The search path of the user's login shell. Programs the user installs (the package manager and what it
// installs) are on the PATH that the shell's profile sets up, which a host started from the desktop does
// not inherit.
#include <chrono>
#include <stop_token>
#include <string>

#include "result.hpp"

namespace tessary::process {

// A profile that waits for input, or never ends, costs the caller at most this long.
inline constexpr std::chrono::milliseconds kLoginShellTimeLimit{10000};

// Starts the shell named by SHELL (else the user's shell from the password database, else /bin/sh) as an
// interactive login shell, reads the PATH it sets up and makes it the runner's search path for the rest of
// the process. An error keeps the search path as it was. Any thread.
Status import_login_shell_path(std::stop_token stop,
                               std::chrono::milliseconds time_limit = kLoginShellTimeLimit);

// The PATH between the markers the shell was asked to print; whatever the profile prints around it is
// ignored. Errors: no marked PATH, or an empty one.
Result<std::string> marked_path(std::string_view shell_output);

}  // namespace tessary::process
