#pragma once
#include <webkit2/webkit2.h>

#include "bridge/dispatcher.hpp"

namespace tessary::shell::gtk {

// True while the view shows a page of the asset store.
bool on_interface_page(WebKitWebView* view);

// Injects the bridge scripts into the interface page's top frame (the entry point in the page's world, the
// forwarder in an isolated world that alone holds the message channel) and hands every message to the
// dispatcher with an evaluator that answers in view. The dispatcher must outlive the view. Main thread only.
void install_script_bridge(WebKitUserContentManager* manager, WebKitWebView* view, bridge::Dispatcher& dispatcher);

}  // namespace tessary::shell::gtk
