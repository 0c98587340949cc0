#pragma once
#include <webkit2/webkit2.h>

namespace tessary::shell::gtk {

// Every request to close the window (the window manager, the menu and its shortcuts, the page or WebDriver
// closing the view) first unloads the interface page, so that its hide handlers (pagehide, visibilitychange,
// unload) run and what they store is kept, and then destroys the window. A page that has not unloaded within
// kUnloadLimitMs is not waited for, so a hung page cannot keep the application open.
class CloseAfterUnload {
 public:
  static constexpr guint kUnloadLimitMs = 1000;

  // Main thread only; window and view must outlive this object or the main loop, whichever ends first.
  CloseAfterUnload(GtkWindow* window, WebKitWebView* view);
  ~CloseAfterUnload();
  CloseAfterUnload(const CloseAfterUnload&) = delete;
  CloseAfterUnload& operator=(const CloseAfterUnload&) = delete;

  // From the first close request on; the page is being left for good.
  bool closing() const { return closing_; }

 private:
  void start();
  void finish();

  GtkWindow* window_;
  WebKitWebView* view_;
  bool closing_ = false;
  guint limit_timer_ = 0;
  gulong unloaded_handler_ = 0;
};

}  // namespace tessary::shell::gtk
