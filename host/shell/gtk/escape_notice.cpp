/*
 * Watches key presses on the view and reports Escape to the interface page, without taking the key
 * from anyone.
 */
#include "escape_notice.hpp"

namespace tessary::shell::gtk {
namespace {

// The name the interface listens for (ui/shell/workspace/hostEscape.ts).
constexpr const char* kEscapeEvent = "escape";

gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  if (event->keyval == GDK_KEY_Escape) static_cast<const bridge::PageEvents*>(data)->emit(kEscapeEvent, nullptr);
  // FALSE lets the event travel on to the web engine; TRUE would swallow every key typed in the
  // view.
  return FALSE;
}

}  // namespace

void notice_escape_for_page(WebKitWebView* view, bridge::PageEvents& events) {
  g_signal_connect(view, "key-press-event", G_CALLBACK(on_key_press), &events);
}

}  // namespace tessary::shell::gtk
