/*
 * Lets a WebDriver session drive the view that already exists. When automation was requested, the
 * context allows it, and a session that starts is told the product's name and version and
 * connected to a handler that returns the view.
 */
#include "automation.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_config.hpp"
#include "owned.hpp"

namespace tessary::shell::gtk {
namespace {

// Returns the same view however often a session asks, so no second window appears.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  const Owned<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
  const std::string name(app::kProductName);
  webkit_application_info_set_name(info.get(), name.c_str());
  const std::string version(app::kVersion);
  // Parts that sscanf does not reach stay zero: "2.5" gives 2, 5, 0, and text after the third
  // number is ignored.
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info.get(), major, minor, micro);
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), view);
}

}  // namespace

bool automation_requested() { return std::getenv("WEBKIT_INSPECTOR_SERVER") != nullptr; }

void enable_automation(WebKitWebContext* context, WebKitWebView* view) {
  if (!automation_requested()) return;
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);
}

}  // namespace tessary::shell::gtk
