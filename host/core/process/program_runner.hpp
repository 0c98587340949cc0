#pragma once
// Starts a program by name through PATH and waits for it. Any thread.
#include <string>
#include <variant>
#include <vector>

namespace tessary::process {

enum class Output {
  Capture,  // standard output and standard error are collected as bytes
  Share,    // the program writes to the host's own streams (the log file after start-up)
};

struct StartFailure {
  std::string description;  // the system's text
};

struct Ended {
  bool success = false;  // exit code 0; a program ended by a signal never succeeds
  int exit_code = -1;    // -1 when ended by a signal
  std::string standard_output;
  std::string standard_error;
};

using Outcome = std::variant<StartFailure, Ended>;

struct Program {
  std::string name;
  std::vector<std::string> arguments;
  // "NAME=value" entries added to the host's environment; secrets travel here, never in the arguments.
  std::vector<std::string> extra_environment = {};
  // Handed whole on standard input before any output is read, so meant for short texts such as a config
  // that must stay out of the argument list. Empty: standard input is not connected (reads see end of file).
  std::string standard_input = {};
};

Outcome run_program(const Program& program, Output output);

}  // namespace tessary::process
