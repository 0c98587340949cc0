/*
 * Builds the window's menu bar from the layout table and ties each entry to something the window
 * or web view does. For each entry, action_of makes a callable and MenuBuilder::item attaches it
 * to a menu item and, where asked, to a window-wide shortcut. The callables keep the window and
 * view as plain pointers, so both must outlive the menu and its shortcuts. The bar hides itself
 * while the window is fullscreen.
 */
#include "app_menu.hpp"

#include <functional>
#include <string>

#include "app/app_config.hpp"
#include "app_menu_layout.hpp"
#include "glib_ptr.hpp"
#include "update/release_signature.hpp"
#include "window_icons.hpp"

namespace tessary::shell::gtk {
namespace {

using Action = std::function<void()>;

struct MenuBuilder {
  // Borrowed from build_app_menu; the window holds its own reference to the group.
  GtkAccelGroup* accelerators;

  GtkWidget* submenu(GtkWidget* bar, const char* title) {
    GtkWidget* menu = gtk_menu_new();
    GtkWidget* item = gtk_menu_item_new_with_label(title);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
    return menu;
  }

  void item(GtkWidget* menu, const MenuItem& entry, Action action) {
    // An empty title marks a separator, whose action is dropped unused.
    if (entry.title.empty()) {
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
      return;
    }
    GtkWidget* widget = gtk_menu_item_new_with_label(entry.title.c_str());
    // The handler needs a plain pointer, so the callable moves to the heap. GLib runs the deleter
    // passed below once the signal connection is gone.
    auto* owned = new Action(std::move(action));
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) { (*static_cast<Action*>(data))(); }), owned,
        [](gpointer data, GClosure*) { delete static_cast<Action*>(data); }, GConnectFlags(0));
    if (!entry.shortcut.empty()) {
      guint key = 0;
      GdkModifierType modifiers{};
      gtk_accelerator_parse(entry.shortcut.c_str(), &key, &modifiers);
      // This only shows the shortcut beside the title; pressing the keys does nothing until they
      // are bound below.
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), key, modifiers);
      // Bound on the window rather than the item: items of a hidden menu bar cannot activate accelerators.
      if (entry.window_shortcut) {
        // The closure gets its own copy of the action, because the menu item and the accelerator
        // group may be destroyed at different times and each deletes what it holds.
        GClosure* closure = g_cclosure_new(
            G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
              (*static_cast<Action*>(data))();
              // TRUE marks the key press as handled, so it goes no further.
              return TRUE;
            }),
            new Action(*owned), [](gpointer data, GClosure*) { delete static_cast<Action*>(data); });
        gtk_accel_group_connect(accelerators, key, modifiers, GTK_ACCEL_VISIBLE, closure);
      }
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
  }
};

bool is_fullscreen(GtkWindow* window) {
  // The GdkWindow is null until the widget is realized, which counts as not fullscreen.
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  return surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN);
}

void show_about(GtkWindow* window) {
  const std::string name(app::kProductName), version(app::kVersion);
  // A build that trusts the development key says so where anyone checking a build looks.
  const std::string comments = update::trusts_development_key() ? std::string(update::kDevelopmentBuildNote) : "";
  const GObjectPtr<GdkPixbuf> logo(about_box_logo());
  // Arguments are name and value pairs ended by a null name. The null after "comments" is a value
  // and leaves that text unset; the last one ends the list.
  gtk_show_about_dialog(window, "program-name", name.c_str(), "version", version.c_str(), "logo", logo.get(),
                        "comments", comments.empty() ? nullptr : comments.c_str(), nullptr);
}

Action action_of(MenuAction action, GtkWindow* window, WebKitWebView* view) {
  const auto edit = [view](const char* command) -> Action {
    // Keeping the bare pointer is fine because the WebKit command names are string literals, which
    // last as long as the program.
    return [view, command] { webkit_web_view_execute_editing_command(view, command); };
  };
  switch (action) {
    case MenuAction::Close:
    case MenuAction::Quit:
      // One window: closing it quits, both through the window's own close, which lets the page unload first.
      return [window] { gtk_window_close(window); };
    case MenuAction::Undo: return edit(WEBKIT_EDITING_COMMAND_UNDO);
    case MenuAction::Redo: return edit(WEBKIT_EDITING_COMMAND_REDO);
    case MenuAction::Cut: return edit(WEBKIT_EDITING_COMMAND_CUT);
    case MenuAction::Copy: return edit(WEBKIT_EDITING_COMMAND_COPY);
    case MenuAction::Paste: return edit(WEBKIT_EDITING_COMMAND_PASTE);
    case MenuAction::SelectAll: return edit(WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case MenuAction::Fullscreen:
      // The state is read when the item is activated, not when the menu is built, so the same
      // entry switches both ways.
      return [window] { is_fullscreen(window) ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window); };
    case MenuAction::Minimize: return [window] { gtk_window_iconify(window); };
    case MenuAction::Maximize:
      return [window] { gtk_window_is_maximized(window) ? gtk_window_unmaximize(window) : gtk_window_maximize(window); };
    case MenuAction::About: return [window] { show_about(window); };
  }
  // Reached only by a value outside the cases above. An empty std::function would throw when
  // called, so a callable that does nothing is returned.
  return [] {};
}

}  // namespace

GtkWidget* build_app_menu(GtkWindow* window, WebKitWebView* view) {
  // Adding the group to the window makes the window keep a reference, so the shortcuts still work
  // after this local pointer is gone.
  const GObjectPtr<GtkAccelGroup> accelerators(gtk_accel_group_new());
  gtk_window_add_accel_group(window, accelerators.get());
  MenuBuilder builder{accelerators.get()};
  GtkWidget* bar = gtk_menu_bar_new();
  for (const Menu& layout : app_menu_layout()) {
    GtkWidget* menu = builder.submenu(bar, layout.title.c_str());
    for (const MenuItem& entry : layout.items) builder.item(menu, entry, action_of(entry.action, window, view));
  }

  // Runs on any window state change, including minimizing, and sets the bar's visibility from the
  // new state, so leaving fullscreen brings it back. The lambda captures nothing, as a C callback
  // requires, and gets the bar as user data.
  g_signal_connect(window, "window-state-event", G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* event, gpointer bar) {
                     const bool fullscreen = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
                     gtk_widget_set_visible(GTK_WIDGET(bar), !fullscreen);
                     // FALSE lets other handlers see the event too.
                     return FALSE;
                   }),
                   bar);
  // The bar is returned with a floating reference, which the container the caller adds it to takes
  // over.
  return bar;
}

}  // namespace tessary::shell::gtk
