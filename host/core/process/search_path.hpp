#pragma once
// The search path the program runner finds programs on. It belongs to the runner rather than to the process
// environment: replacing PATH with setenv while GTK, WebKit and libcurl threads call getenv is a data race.
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::process {

// Initially the environment's PATH (the system's default when it is unset). Any thread.
std::string search_path();

// Replaces the search path for every program started from now on, and the PATH those programs get. Any thread.
void set_search_path(std::string path);

// The file a program name refers to, found the way execvp finds it: a name with a slash is taken as it
// stands; otherwise the first executable regular file of that name in the folders of `path` (an empty entry
// is the current folder). The error names the program: not installed (not found), or found but not executable
// with the system's description.
Result<std::string> locate_program(std::string_view name, std::string_view path);

}  // namespace tessary::process
