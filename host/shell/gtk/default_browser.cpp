/*
 * Starts the user's handler for an address asynchronously and logs how it went. The loggable form
 * of the address travels with the request to the callback, which owns and frees it.
 */
#include "default_browser.hpp"

#include <gio/gio.h>

#include <memory>
#include <string>

#include "glib_error.hpp"
#include "glib_ptr.hpp"
#include "log/rate_limited_log.hpp"
#include "text/log_text.hpp"

namespace tessary::shell::gtk {
namespace {

// A page decides how many links it opens.
log::RateLimitedLog& launches() {
  // One instance for the whole process, so successes and failures share the same limit.
  static log::RateLimitedLog log;
  return log;
}

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<std::string> address(static_cast<std::string*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    launches().write("Opened " + *address + " in the default browser");
    return;
  }
  launches().write("Failed to open " + *address + " in the default browser: " +
                   text::escape_control_characters(error_text(GErrorPtr(error), "no handler")));
}

}  // namespace

void open_in_default_browser(GtkWidget* widget, const char* uri) {
  // Lets the browser start on this display, with start-up feedback.
  GObjectPtr<GdkAppLaunchContext> context(gdk_display_get_app_launch_context(gtk_widget_get_display(widget)));
  // The handler gets the full uri, the log only its loggable form, copied now because the caller's
  // string need not live until the callback runs.
  g_app_info_launch_default_for_uri_async(uri, G_APP_LAUNCH_CONTEXT(context.get()), nullptr, on_launched,
                                          new std::string(text::loggable_address(uri)));
}

}  // namespace tessary::shell::gtk
