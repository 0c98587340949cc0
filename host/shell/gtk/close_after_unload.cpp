#include "close_after_unload.hpp"

#include <utility>

#include "navigation_guard.hpp"

namespace tessary::shell::gtk {
namespace {

// Leaving the page for an empty one runs its unload steps in the web process; the load of the empty page
// finishes only after they have.
constexpr const char* kEmptyPage = "about:blank";

}  // namespace

CloseAfterUnload::CloseAfterUnload(GtkWindow* window, WebKitWebView* view) : window_(window), view_(view) {
  g_signal_connect(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     static_cast<CloseAfterUnload*>(self)->start();
                     return TRUE;  // destroyed by finish()
                   }),
                   this);
  // The page (window.close()) or a WebDriver ending its session asks through the view.
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_window_close), window);
}

CloseAfterUnload::~CloseAfterUnload() {
  if (limit_timer_ != 0) g_source_remove(limit_timer_);
}

void CloseAfterUnload::start() {
  if (closing_) return;  // one close at a time; the limit already runs
  closing_ = true;
  // Gone from the screen at once, which also tells the page it is hidden.
  gtk_widget_hide(GTK_WIDGET(window_));
  stop_reloading_interface(view_);
  unloaded_handler_ = g_signal_connect(
      view_, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
        const gchar* uri = webkit_web_view_get_uri(view);
        if (event == WEBKIT_LOAD_FINISHED && uri && g_str_equal(uri, kEmptyPage)) {
          static_cast<CloseAfterUnload*>(self)->finish();
        }
      }),
      this);
  limit_timer_ = g_timeout_add(kUnloadLimitMs, +[](gpointer self) -> gboolean {
    auto* closer = static_cast<CloseAfterUnload*>(self);
    closer->limit_timer_ = 0;
    closer->finish();
    return G_SOURCE_REMOVE;
  }, this);
  webkit_web_view_load_uri(view_, kEmptyPage);
}

void CloseAfterUnload::finish() {
  if (limit_timer_ != 0) g_source_remove(std::exchange(limit_timer_, 0));
  if (unloaded_handler_ != 0) g_signal_handler_disconnect(view_, std::exchange(unloaded_handler_, 0));
  gtk_widget_destroy(GTK_WIDGET(window_));
}

}  // namespace tessary::shell::gtk
