#pragma once
// Starts a program by name through the runner's search path and waits for it. Any thread.
#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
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
  bool cut_short = false;  // ended by the runner (stop or time limit), whatever it did afterwards
  std::string standard_output;
  std::string standard_error;
};

using Outcome = std::variant<StartFailure, Ended>;

struct Program {
  std::string name;
  std::vector<std::string> arguments;
  // "NAME=value" entries set in the program's environment on top of the host's; secrets travel here,
  // never in the arguments.
  std::vector<std::string> extra_environment = {};
  // Handed whole on standard input before any output is read, so meant for short texts such as a config
  // that must stay out of the argument list. Empty: standard input is not connected (reads see end of file).
  std::string standard_input = {};
};

struct Limits {
  // Requested (the window closed): the program is ended, and a program not yet started is never started.
  std::stop_token stop;
  // How long the program may run before it is ended.
  std::optional<std::chrono::milliseconds> time_limit;
};

enum class Stream { Output, Error };

// Hears each piece of captured output as it arrives, on the thread that waits for the program: progress for
// someone watching while the program still runs. The outcome still holds all of it.
using OutputObserver = std::function<void(Stream stream, std::string_view piece)>;

// How long an ended program's process group has between SIGTERM and SIGKILL.
inline constexpr std::chrono::milliseconds kTerminationGrace{1000};

// The program runs in a session of its own: its own process group and no controlling terminal, so a program
// that would ask on a terminal (sudo wanting a password) fails at once instead of waiting on the one the host
// was started from. PATH is the runner's search path. Ending it means SIGTERM to its whole process group, then SIGKILL after kTerminationGrace; the outcome
// is then that of a program ended by a signal. Waiting does not spin: the wait sleeps until output arrives,
// the program ends, the stop is requested or a deadline passes.
Outcome run_program(const Program& program, Output output, const Limits& limits = {},
                    const OutputObserver& observe = {});

}  // namespace tessary::process
