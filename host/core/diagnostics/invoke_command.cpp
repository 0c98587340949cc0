/*
 * Turns a program's outcome into a status, logging the error text on the way.
 */
#include "diagnostics/invoke_command.hpp"

#include "diagnostics/logged_error.hpp"
#include "diagnostics/program_message.hpp"

namespace tessary::diagnostics {

Status invoke_command(const process::Outcome& outcome, std::string_view failure_label,
                      std::string_view start_error_label) {
  if (const auto* failure = std::get_if<process::StartFailure>(&outcome)) {
    return logged_error(std::string(start_error_label) + ": " + failure->description);
  }
  // std::get throws when the outcome holds another alternative, so a start failure has to be dealt
  // with first.
  if (const auto& ended = std::get<process::Ended>(outcome); !ended.success) {
    return logged_error(std::string(failure_label) + ": " + program_message(ended));
  }
  return Done{};
}

}  // namespace tessary::diagnostics
