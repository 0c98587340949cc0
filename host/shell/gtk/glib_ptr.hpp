#pragma once
// Owners for the plain GLib allocations the shell receives: strings (g_free) and errors (g_error_free).
#include <glib.h>

#include <memory>

namespace tessary::shell::gtk {

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

}  // namespace tessary::shell::gtk
