/*
 * Passes a command's log lines, steps and program output on to the log file and the tracker, under
 * the command fixed at construction.
 */
#include "provisioning/progress.hpp"

#include "log/log_file.hpp"
#include "text/line_buffer.hpp"
#include "text/utf8.hpp"

namespace tessary::provisioning {

void Progress::step(std::string_view log_line, std::string_view label, StepKind kind) const {
  log::log_to_file(log_line);
  tracker_.begin_step(command_, std::string(label), kind);
}

void Progress::waiting_step(std::string_view log_line) const {
  log::log_to_file(log_line);
  tracker_.begin_step(command_, std::string(kWaitingLabel), StepKind::Waiting);
}

Error Progress::hold_for_consent(std::vector<InstallItem> offer, std::string reason) const {
  log::log_to_file(reason);
  // Held before the error goes back: the error then ends the run, and a held run is not turned
  // into a failed one.
  tracker_.hold_run(command_, std::move(offer));
  return Error{std::move(reason)};
}

process::Outcome Progress::run(const process::Program& program,
                               std::optional<std::chrono::milliseconds> time_limit) const {
  // One buffer per stream, so the two never cut each other's lines.
  text::LineBuffer output, error;
  // The lines end up in JSON strings, which must be UTF-8, while a program may print any bytes.
  const text::LineSink report = [this](std::string_view line) {
    tracker_.add_output_line(command_, text::utf8_lossy(line));
  };
  auto outcome = process::run_program(
      program, process::Output::Capture, {stop_, time_limit},
      [&](process::Stream stream, std::string_view piece) {
        (stream == process::Stream::Output ? output : error).add(piece, report);
      });
  // Only after the program has ended is it known that a last line without a newline is complete.
  output.finish(report);
  error.finish(report);
  return outcome;
}

}  // namespace tessary::provisioning
