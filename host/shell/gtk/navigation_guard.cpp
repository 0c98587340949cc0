#include "navigation_guard.hpp"

#include <string>

#include "log/log_file.hpp"
#include "script_bridge.hpp"

namespace tessary::shell::gtk {
namespace {

// WebKitGTK reports navigation policy decisions for frames too, without saying which frame; the view's own
// address changes only for the top-level page, so the top-level load is watched instead.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_REDIRECTED) return;
  if (on_interface_page(view)) return;
  const gchar* uri = webkit_web_view_get_uri(view);
  tessary::log::log_to_file("Cancelled a navigation of the interface page to " + std::string(uri ? uri : ""));
  webkit_web_view_stop_loading(view);
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  tessary::log::log_to_file("Refused to open a new window for " + std::string(uri ? uri : ""));
  return nullptr;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace tessary::shell::gtk
