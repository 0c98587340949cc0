#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "glib_ptr.hpp"

namespace tessary::shell::gtk {

// Every download of every page (an embedded page's attachment or <a download>, a blob: or data: download of
// the interface itself) is written only where the user chose in a save dialog; until then, and after a
// cancel, nothing is written. One dialog at a time: a download that would need another while one is open is
// cancelled and logged. The dialog answers through the main loop, which keeps serving the page meanwhile.
// Main thread only; lives until the main loop has ended.
class DownloadDialogs {
 public:
  DownloadDialogs(WebKitWebContext* context, GtkWindow* window);
  // Cancels the download whose dialog is still open.
  ~DownloadDialogs();
  DownloadDialogs(const DownloadDialogs&) = delete;
  DownloadDialogs& operator=(const DownloadDialogs&) = delete;

 private:
  struct OpenDialog {
    GObjectPtr<WebKitDownload> download;
    GObjectPtr<GtkFileChooserNative> dialog;
  };

  static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer self);
  static void on_dialog_response(GtkNativeDialog*, gint response, gpointer self);
  void ask_for_destination(WebKitDownload* download, const gchar* suggested_name);
  void answer(gint response);

  WebKitWebContext* context_;
  GtkWindow* window_;
  gulong started_handler_;
  std::optional<OpenDialog> open_;
};

}  // namespace tessary::shell::gtk
