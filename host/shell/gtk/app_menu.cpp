#include "app_menu.hpp"

#include <functional>
#include <string>

#include "app/app_config.hpp"

namespace tessary::shell::gtk {
namespace {

using Action = std::function<void()>;

struct MenuBuilder {
  GtkAccelGroup* accelerators;

  GtkWidget* submenu(GtkWidget* bar, const char* title) {
    GtkWidget* menu = gtk_menu_new();
    GtkWidget* item = gtk_menu_item_new_with_label(title);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
    return menu;
  }

  // shortcut: shown beside the item; bound to the window only when `bind` (the web view handles the
  // editing shortcuts itself, and the page sees those keys first).
  GtkWidget* item(GtkWidget* menu, const char* title, const char* shortcut, bool bind, Action action) {
    GtkWidget* widget = gtk_menu_item_new_with_label(title);
    auto* owned = new Action(std::move(action));
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) { (*static_cast<Action*>(data))(); }), owned,
        [](gpointer data, GClosure*) { delete static_cast<Action*>(data); }, GConnectFlags(0));
    if (shortcut) {
      guint key = 0;
      GdkModifierType modifiers{};
      gtk_accelerator_parse(shortcut, &key, &modifiers);
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), key, modifiers);
      // Bound on the window rather than the item: items of a hidden menu bar cannot activate accelerators.
      if (bind) {
        GClosure* closure = g_cclosure_new(
            G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
              (*static_cast<Action*>(data))();
              return TRUE;
            }),
            new Action(*owned), [](gpointer data, GClosure*) { delete static_cast<Action*>(data); });
        gtk_accel_group_connect(accelerators, key, modifiers, GTK_ACCEL_VISIBLE, closure);
      }
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
    return widget;
  }

  void separator(GtkWidget* menu) { gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new()); }
};

bool is_fullscreen(GtkWindow* window) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  return surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN);
}

void show_about(GtkWindow* window) {
  const std::string name(app::kProductName), version(app::kVersion);
  gtk_show_about_dialog(window, "program-name", name.c_str(), "version", version.c_str(), nullptr);
}

}  // namespace

GtkWidget* build_app_menu(GtkWindow* window, WebKitWebView* view) {
  GtkAccelGroup* accelerators = gtk_accel_group_new();
  gtk_window_add_accel_group(window, accelerators);
  MenuBuilder builder{accelerators};
  GtkWidget* bar = gtk_menu_bar_new();
  const auto edit = [view](const char* command) { return [view, command] { webkit_web_view_execute_editing_command(view, command); }; };
  const auto close = [window] { gtk_window_close(window); };

  const std::string product(app::kProductName);
  GtkWidget* application = builder.submenu(bar, product.c_str());
  builder.item(application, ("About " + product).c_str(), nullptr, false, [window] { show_about(window); });
  builder.separator(application);
  builder.item(application, ("Hide " + product).c_str(), nullptr, false, [window] { gtk_window_iconify(window); });
  builder.separator(application);
  builder.item(application, ("Quit " + product).c_str(), "<Control>q", true, close);

  GtkWidget* file = builder.submenu(bar, "File");
  builder.item(file, "Close Window", "<Control>w", true, close);

  GtkWidget* editing = builder.submenu(bar, "Edit");
  builder.item(editing, "Undo", "<Control>z", false, edit(WEBKIT_EDITING_COMMAND_UNDO));
  builder.item(editing, "Redo", "<Control><Shift>z", false, edit(WEBKIT_EDITING_COMMAND_REDO));
  builder.separator(editing);
  builder.item(editing, "Cut", "<Control>x", false, edit(WEBKIT_EDITING_COMMAND_CUT));
  builder.item(editing, "Copy", "<Control>c", false, edit(WEBKIT_EDITING_COMMAND_COPY));
  builder.item(editing, "Paste", "<Control>v", false, edit(WEBKIT_EDITING_COMMAND_PASTE));
  builder.item(editing, "Select All", "<Control>a", false, edit(WEBKIT_EDITING_COMMAND_SELECT_ALL));

  GtkWidget* viewing = builder.submenu(bar, "View");
  builder.item(viewing, "Enter Full Screen", "F11", true, [window] {
    is_fullscreen(window) ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
  });

  GtkWidget* windowing = builder.submenu(bar, "Window");
  builder.item(windowing, "Minimize", "<Control>m", true, [window] { gtk_window_iconify(window); });
  builder.item(windowing, "Zoom", nullptr, false, [window] {
    gtk_window_is_maximized(window) ? gtk_window_unmaximize(window) : gtk_window_maximize(window);
  });
  builder.separator(windowing);
  builder.item(windowing, "Close Window", nullptr, false, close);

  g_signal_connect(window, "window-state-event", G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* event, gpointer bar) {
                     const bool fullscreen = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
                     gtk_widget_set_visible(GTK_WIDGET(bar), !fullscreen);
                     return FALSE;
                   }),
                   bar);
  g_object_unref(accelerators);
  return bar;
}

}  // namespace tessary::shell::gtk
