#pragma once
#include <webkit2/webkit2.h>

namespace tessary::shell::gtk {

// Keeps the view on the asset store: a top-level navigation elsewhere (an embedded page using
// allow-top-navigation, a stray link) is cancelled and logged, and pages never open new windows: a web link
// the user clicked opens in the default browser, any other is refused and logged.
// Embedded frames navigate freely. Main thread only.
void guard_navigation(WebKitWebView* view);

// Closing unloads the interface on purpose: from then on a view off the asset store is left as it is rather
// than given the interface again. Main thread only.
void stop_reloading_interface(WebKitWebView* view);

}  // namespace tessary::shell::gtk
