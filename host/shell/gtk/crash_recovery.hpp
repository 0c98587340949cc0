#pragma once
#include <webkit2/webkit2.h>

#include "bridge/dispatcher.hpp"
#include "close_after_unload.hpp"
#include "recovery/page_crashes.hpp"

namespace tessary::shell::gtk {

// When the web engine's process behind view ends unexpectedly, the calls of the ended page are let go, the
// end is logged with the engine's reason, and the interface is loaded again or the restart page shown, as
// crashes decides. Nothing is loaded while the window closes. crashes, dispatcher and closer must outlive
// the view. Main thread only.
void recover_from_crashes(WebKitWebView* view, recovery::PageCrashes& crashes, bridge::Dispatcher& dispatcher,
                          const CloseAfterUnload& closer);

}  // namespace tessary::shell::gtk
