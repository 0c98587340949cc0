#pragma once
#include <webkit2/webkit2.h>

#include "bridge/command_table.hpp"

namespace tessary::shell::gtk {

// Turns touchpad pinch gestures into Control + wheel events for the page, before GTK or the web view sees
// them, so the web view's own pinch zoom never starts. Installs the process's GDK event handler. Main thread.
void route_touchpad_pinch_to_page();

// A reserved command for automated tests only: queues a synthetic touchpad pinch event on view's window,
// which then takes the same path as a real one. Argument "pinch": {"phase": "begin"|"update"|"end",
// "scale": number, "x": number, "y": number}.
bridge::Command synthetic_pinch_command(WebKitWebView* view);

}  // namespace tessary::shell::gtk
