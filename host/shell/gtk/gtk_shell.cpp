#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/app_config.hpp"
#include "app_menu.hpp"
#include "assets/asset_origin.hpp"
#include "asset_scheme.hpp"
#include "automation.hpp"
#include "bridge/dispatcher.hpp"
#include "close_after_unload.hpp"
#include "crash_recovery.hpp"
#include "download_dialog.hpp"
#include "escape_notice.hpp"
#include "glib_error.hpp"
#include "glib_ptr.hpp"
#include "launches.hpp"
#include "main_loop_poster.hpp"
#include "navigation_guard.hpp"
#include "recovery/page_crashes.hpp"
#include "renderer_workarounds.hpp"
#include "script_bridge.hpp"
#include "shell_services.hpp"
#include "touchpad_pinch.hpp"
#include "window_icons.hpp"
#include "window_shell.hpp"

namespace tessary::shell {
namespace {

using gtk::GObjectPtr;

struct MainWindow {
  GtkWindow* window;
  WebKitWebView* view;
};

WebKitWebView* create_web_view(WebKitWebContext* context, WebKitUserContentManager* manager) {
  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_webgl(settings.get(), TRUE);
  webkit_settings_set_enable_developer_extras(settings.get(), gtk::automation_requested());
  // The view never goes back to a page it left, and the interface is left only at close, where it must
  // unload (its unload handlers run) rather than wait in the back-forward cache.
  webkit_settings_set_enable_page_cache(settings.get(), FALSE);
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager,
                                      "settings", settings.get(), "is-controlled-by-automation",
                                      gtk::automation_requested(), nullptr));
}

MainWindow create_main_window(WebKitWebView* view) {
  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_widget_set_name(GTK_WIDGET(window), std::string(app::kWindowLabel).c_str());
  gtk_window_set_title(window, std::string(app::kWindowTitle).c_str());
  gtk_window_set_default_size(window, app::kWindowWidth, app::kWindowHeight);
  gtk_window_set_resizable(window, TRUE);
  gtk::set_window_icons(window);
  // Asked before the window is first mapped, so it is never seen at its windowed size first.
  gtk_window_fullscreen(window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(layout), gtk::build_app_menu(window, view), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(layout), GTK_WIDGET(view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), layout);
  gtk_widget_show_all(layout);
  return {window, view};
}

// One line in the log when the interface page has loaded, for diagnostics and start-up measurements; and
// `loaded` told, which must outlive the view.
void report_page_loaded(WebKitWebView* view, const std::function<void()>& loaded) {
  g_signal_connect(view, "load-changed",
                   G_CALLBACK(+[](WebKitWebView* web_view, WebKitLoadEvent event, gpointer data) {
                     if (event != WEBKIT_LOAD_FINISHED) return;
                     std::printf("Interface page loaded: %s\n", webkit_web_view_get_uri(web_view));
                     std::fflush(stdout);
                     if (const auto& told = *static_cast<const std::function<void()>*>(data)) told();
                   }),
                   const_cast<std::function<void()>*>(&loaded));
}

// Start-up hook: runs once the event loop is ready and the window exists; the show request travels through
// the main loop's queue like any request from another thread.
void schedule_show(gtk::MainLoopPoster& poster, GtkWindow* window) {
  poster.post([&poster, window] {
    poster.post([window] {
      gtk_widget_show(GTK_WIDGET(window));
      gtk_window_present(window);
    });
  });
}

}  // namespace

int run_window_shell(ShellSetup setup) {
  gtk::apply_renderer_workarounds();
  g_set_prgname(std::string(app::kIdentifier).c_str());
  g_set_application_name(std::string(app::kProductName).c_str());
  GError* error = nullptr;
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
    const std::string reason = gtk::error_text(gtk::GErrorPtr(error), "cannot open a display");
    std::fprintf(stderr, "Running the application failed: %s\n", reason.c_str());
    return 1;
  }
  gtk::route_touchpad_pinch_to_page();

  WebKitWebContext* context = webkit_web_context_get_default();
  gtk::register_asset_scheme(context, setup.assets);
  GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  WebKitWebView* view = create_web_view(context, manager.get());
  const MainWindow main_window = create_main_window(view);
  gtk::guard_navigation(view);
  const gtk::CloseAfterUnload closer(main_window.window, view);
  const gtk::DownloadDialogs download_dialogs(context, main_window.window);
  report_page_loaded(view, setup.page_loaded);
  gtk::enable_automation(context, view);

  recovery::PageCrashes crashes(std::chrono::steady_clock::now);
  bridge::CommandTable table = std::move(setup.app_commands);
  table.push_back(recovery::restart_notice_command(crashes));
  gtk::OpenedFiles opened_files(std::move(setup.opened_files));
  table.push_back(opened_files.take_command());
  gtk::follow_launches(setup.instance, main_window.window, opened_files, setup.page_events);
  for (auto& service : gtk::shell_services(main_window.window, setup.executable, setup.secret_environment,
                                             setup.installed_update, setup.instance)) {
    table.push_back(std::move(service));
  }
  if (gtk::automation_requested()) {
    table.push_back(gtk::synthetic_pinch_command(view));
    table.push_back(gtk::page_event_probe_command(setup.page_events));
  }

  // Static: a command still running when the host closes may answer after this function has returned.
  static gtk::MainLoopPoster poster;
  bridge::Dispatcher dispatcher(std::move(table), poster);
  gtk::install_script_bridge(manager.get(), view, dispatcher);
  gtk::recover_from_crashes(view, crashes, dispatcher, closer);
  setup.page_events.connect(poster, gtk::isolated_world_evaluator(view));
  gtk::notice_escape_for_page(view, setup.page_events);

  webkit_web_view_load_uri(view, assets::entry_page_uri().c_str());
  schedule_show(poster, main_window.window);
  gtk_main();
  setup.page_events.disconnect();
  poster.close();
  // Closing ends everything at once: queued calls never start, running ones are asked to stop, and the
  // host does not wait for one that ignores the request.
  if (!dispatcher.shut_down(bridge::kShutdownLimit)) {
    std::printf("Closing without waiting for commands still running\n");
  }
  if (const std::size_t dropped = poster.dropped(); dropped > 0) {
    std::printf("Closing: %zu answers could not be delivered, the window is gone\n", dropped);
  }
  return 0;
}

}  // namespace tessary::shell
