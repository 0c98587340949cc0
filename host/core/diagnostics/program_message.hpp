#pragma once
// What a program that ran and failed said about it, for the end of an error text.
#include <string>
#include <string_view>

#include "process/program_runner.hpp"

namespace tessary::diagnostics {

// Leading and trailing white space removed.
std::string trimmed(std::string_view text);

// Its standard error, else its standard output (programs differ in where they complain), trimmed and decoded;
// when it said nothing, how it ended. Never empty.
std::string program_message(const process::Ended& ended);

}  // namespace tessary::diagnostics
