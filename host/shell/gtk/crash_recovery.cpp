/*
 * Reacts to the end of the web process with one handler on the view. It lets the dead page's calls
 * go, logs the reason and then, unless the window is closing, either loads the entry page again or
 * shows the restart page. The choice rests with the crash counter shared through Recovery.
 */
#include "crash_recovery.hpp"

#include <string>

#include "app/app_config.hpp"
#include "assets/asset_origin.hpp"
#include "log/log_file.hpp"
#include "recovery/restart_page.hpp"

namespace tessary::shell::gtk {
namespace {

// Holds references only; the struct itself belongs to the signal connection, whose destroy
// notification deletes it.
struct Recovery {
  recovery::PageCrashes& crashes;
  bridge::Dispatcher& dispatcher;
  const CloseAfterUnload& closer;
};

recovery::PageEnd page_end(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return recovery::PageEnd::Crashed;
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return recovery::PageEnd::ExceededMemoryLimit;
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return recovery::PageEnd::EndedByHost;
  }
  // Reached only by a reason the switch does not list, which then counts as an ordinary crash.
  return recovery::PageEnd::Crashed;
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto& recovery = *static_cast<Recovery*>(data);
  // Comes before the closing test and before any load, so the old page's calls are let go on every
  // path and ahead of a new page.
  recovery.dispatcher.page_ended();
  const recovery::PageEnd end = page_end(reason);
  if (recovery.closer.closing()) {
    log::log_to_file("The interface page stopped while the window closes: " +
                     std::string(recovery::reason_text(end)));
    return;
  }
  // Asked once for each end, after the closing test, so an end during closing never reaches the
  // crash count.
  const recovery::CrashResponse response = recovery.crashes.crashed();
  log::log_to_file(recovery::crash_log_line(end, response));
  const std::string entry = assets::entry_page_uri();
  if (response == recovery::CrashResponse::Reload) {
    webkit_web_view_load_uri(view, entry.c_str());
    return;
  }
  // On the asset store's origin, so the navigation guard leaves it in place; the button loads the entry page.
  const std::string html = recovery::restart_page_html(recovery::reason_text(end), entry);
  const std::string address = std::string(app::kAssetOrigin) + "/restart";
  webkit_web_view_load_html(view, html.c_str(), address.c_str());
}

}  // namespace

void recover_from_crashes(WebKitWebView* view, recovery::PageCrashes& crashes, bridge::Dispatcher& dispatcher,
                          const CloseAfterUnload& closer) {
  g_signal_connect_data(view, "web-process-terminated", G_CALLBACK(on_terminated),
                        new Recovery{crashes, dispatcher, closer},
                        [](gpointer data, GClosure*) { delete static_cast<Recovery*>(data); }, GConnectFlags(0));
}

}  // namespace tessary::shell::gtk
