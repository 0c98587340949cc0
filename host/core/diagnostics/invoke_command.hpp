#pragma once
#include <string_view>

#include "process/program_runner.hpp"
#include "result.hpp"

namespace tessary::diagnostics {

// Judges a program's outcome: a program that could not start gets start_error_label, one that ran and
// failed gets failure_label with what it said (program_message). Error texts are logged before they are returned. Any thread.
Status invoke_command(const process::Outcome& outcome, std::string_view failure_label,
                      std::string_view start_error_label);

}  // namespace tessary::diagnostics
