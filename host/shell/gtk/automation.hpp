#pragma once
#include <webkit2/webkit2.h>

namespace tessary::shell::gtk {

// True when WebKitGTK's WebDriver started this process (it sets WEBKIT_INSPECTOR_SERVER).
bool automation_requested();

// Allows automation on the context and hands view to each automation session; the view must have been
// created controlled by automation. Without the WebDriver variable nothing changes. Main thread only.
void enable_automation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace tessary::shell::gtk
