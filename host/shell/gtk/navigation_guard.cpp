#include "navigation_guard.hpp"

#include <string>

#include "assets/asset_origin.hpp"
#include "default_browser.hpp"
#include "log/rate_limited_log.hpp"
#include "navigation/new_window_links.hpp"
#include "text/log_text.hpp"

namespace tessary::shell::gtk {
namespace {

// Pages cause these lines at will (a frame opening windows in a loop), so they are kept to a few a second.
log::RateLimitedLog& refusals() {
  static log::RateLimitedLog log;
  return log;
}

std::string shown(const gchar* uri) { return text::loggable_address(uri ? uri : ""); }

// WebKitGTK reports navigation actions of frames too without saying which frame, so the top-level page is
// guarded at its response, which it does tell apart; the page is not replaced until that decision.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const gchar* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  if (uri && assets::is_asset_store_uri(uri)) return FALSE;
  refusals().write("Cancelled a navigation of the interface page to " + shown(uri));
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Backstop for loads that never get a response decision (about:blank, and whatever else commits without
// one): once the main frame has committed to an address off the asset store, the interface is reloaded,
// since a page without the bridge would stay until the next launch.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const gchar* uri = webkit_web_view_get_uri(view);
  if (uri && assets::is_asset_store_uri(uri)) return;
  refusals().write("The interface page was replaced by " + shown(uri) + "; loading the interface again");
  webkit_web_view_load_uri(view, assets::entry_page_uri().c_str());
}

// A top-level load elsewhere that fails before any response must not put an error page over the interface.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer) {
  return uri && !assets::is_asset_store_uri(uri);
}

// The application has one web view: a link meant for a new window opens in the user's browser or not at all.
GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri && navigation::opens_in_default_browser(uri, webkit_navigation_action_is_user_gesture(action))) {
    open_in_default_browser(GTK_WIDGET(view), uri);
  } else {
    refusals().write("Refused to open a new window for " + shown(uri));
  }
  return nullptr;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

void stop_reloading_interface(WebKitWebView* view) {
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load_changed), nullptr);
}

}  // namespace tessary::shell::gtk
