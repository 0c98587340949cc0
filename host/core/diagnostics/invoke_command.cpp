#include "diagnostics/invoke_command.hpp"

#include "log/log_file.hpp"
#include "text/utf8.hpp"

namespace tessary::diagnostics {

Status invoke_command(const process::Outcome& outcome, std::string_view failure_label,
                      std::string_view start_error_label) {
  std::string error;
  if (const auto* failure = std::get_if<process::StartFailure>(&outcome)) {
    error = std::string(start_error_label) + ": " + failure->description;
  } else if (const auto& ended = std::get<process::Ended>(outcome); !ended.success) {
    error = std::string(failure_label) + ": " + text::utf8_lossy(ended.standard_error);
  } else {
    return Done{};
  }
  log::log_to_file(error);
  return Error{error};
}

}  // namespace tessary::diagnostics
