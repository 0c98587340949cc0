#pragma once
#include <webkit2/webkit2.h>

#include <string>

#include "bridge/dispatcher.hpp"

namespace tessary::shell::gtk {

// True while the view shows a page of the asset store.
bool on_interface_page(WebKitWebView* view);

// Injects the bridge script (top frame only) carrying token, and hands every message it posts to the
// dispatcher with an evaluator that answers in view. The dispatcher must outlive the view. Main thread only.
void install_script_bridge(WebKitUserContentManager* manager, WebKitWebView* view, bridge::Dispatcher& dispatcher,
                           const std::string& token);

}  // namespace tessary::shell::gtk
