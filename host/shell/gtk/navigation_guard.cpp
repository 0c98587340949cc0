#include "navigation_guard.hpp"

#include <string>

#include "assets/asset_origin.hpp"
#include "log/log_file.hpp"

namespace tessary::shell::gtk {
namespace {

// WebKitGTK reports navigation actions of frames too without saying which frame, so the top-level page is
// guarded at its response, which it does tell apart; the page is not replaced until that decision.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const gchar* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  if (uri && assets::is_asset_store_uri(uri)) return FALSE;
  tessary::log::log_to_file("Cancelled a navigation of the interface page to " + std::string(uri ? uri : ""));
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// A top-level load elsewhere that fails before any response must not put an error page over the interface.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer) {
  return uri && !assets::is_asset_store_uri(uri);
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  tessary::log::log_to_file("Refused to open a new window for " + std::string(uri ? uri : ""));
  return nullptr;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace tessary::shell::gtk
