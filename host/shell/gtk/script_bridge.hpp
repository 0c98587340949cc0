#pragma once
#include <webkit2/webkit2.h>

#include "bridge/dispatcher.hpp"
#include "bridge/page_events.hpp"

namespace tessary::shell::gtk {

// True while the view shows a page of the asset store.
bool on_interface_page(WebKitWebView* view);

// Injects the bridge scripts into the interface page's top frame (the entry point in the page's world, the
// forwarder in an isolated world that alone holds the message channel) and hands every message to the
// dispatcher with an evaluator that answers in view. The dispatcher must outlive the view. Main thread only.
void install_script_bridge(WebKitUserContentManager* manager, WebKitWebView* view, bridge::Dispatcher& dispatcher);

// Runs scripts in the bridge's isolated world of view's top frame while it shows the interface page; embedded
// frames and foreign pages never see them. Safe to call after the view is gone. Main thread only.
bridge::ScriptEvaluator isolated_world_evaluator(WebKitWebView* view);

// For automation sessions: "shell:test_page_event" emits the event {name, detail} it is given, so the
// end-to-end tests can watch the delivery.
bridge::Command page_event_probe_command(const bridge::PageEvents& events);

}  // namespace tessary::shell::gtk
