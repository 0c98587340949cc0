#pragma once
#include <string>

#include "log/log_file.hpp"
#include "result.hpp"

namespace tessary::diagnostics {

// A command's error text is written to the log before it is answered. Any thread.
inline Error logged_error(std::string text) {
  log::log_to_file(text);
  return Error{std::move(text)};
}

}  // namespace tessary::diagnostics
