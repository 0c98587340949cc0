#pragma once
// The one way a GError becomes text. Some GLib calls report a failure without setting their error, so each
// caller names what its log line and answer say then.
#include <string>
#include <string_view>

#include "glib_ptr.hpp"

namespace tessary::shell::gtk {

// For an error the caller does not own, such as a signal's argument.
inline std::string error_text(const GError* error, std::string_view fallback) {
  return error ? std::string(error->message) : std::string(fallback);
}

// For an error a failed call handed over through its out-parameter: freed once read.
inline std::string error_text(GErrorPtr error, std::string_view fallback) { return error_text(error.get(), fallback); }

}  // namespace tessary::shell::gtk
