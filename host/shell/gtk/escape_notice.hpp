#pragma once
#include <webkit2/webkit2.h>

#include "bridge/page_events.hpp"

namespace tessary::shell::gtk {

// Sends the interface page the host event "escape" for every Escape pressed in the view, before the web
// engine hands the key to the focused frame. An embedded page of another origin keeps its keys to itself,
// yet Escape must bring keyboard focus back out of it to its window; the key itself goes on as usual.
// events must outlive the view. Main thread only.
void notice_escape_for_page(WebKitWebView* view, bridge::PageEvents& events);

}  // namespace tessary::shell::gtk
