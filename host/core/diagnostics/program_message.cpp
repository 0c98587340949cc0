/*
 * Picks the text that best explains a program's failure, falling back on its exit code.
 */
#include "diagnostics/program_message.hpp"

#include "text/utf8.hpp"

namespace tessary::diagnostics {

std::string trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kSpace);
  // Blank text leaves here, before npos could enter the length sum below.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

std::string program_message(const process::Ended& ended) {
  for (const std::string* said : {&ended.standard_error, &ended.standard_output}) {
    // Standard error holding only white space counts as silence, so standard output is tried next.
    if (auto text = trimmed(text::utf8_lossy(*said)); !text.empty()) return text;
  }
  if (ended.exit_code < 0) return "it was ended by a signal and printed nothing";
  return "it exited with status " + std::to_string(ended.exit_code) + " and printed nothing";
}

}  // namespace tessary::diagnostics
