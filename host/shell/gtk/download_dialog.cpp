/*
 * Puts a save dialog between each download of the context and the disk. A started download gets
 * three handlers; the one for the destination opens the dialog and leaves WebKit waiting, and the
 * dialog's response later sets the path or cancels. open_ holds the waiting download with its
 * dialog and doubles as the busy flag that turns further downloads away. Failure and completion
 * are logged separately, linked by a mark on the download.
 */
#include "download_dialog.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "downloads/save_target.hpp"
#include "glib_error.hpp"
#include "glib_ptr.hpp"
#include "log/log_file.hpp"
#include "log/rate_limited_log.hpp"
#include "text/log_text.hpp"

namespace tessary::shell::gtk {
namespace {

// Set on a download once it failed, so that its "finished" is not reported as saved.
constexpr char kFailedKey[] = "tessary-download-failed";

// A page can start downloads in a loop while a dialog is open.
log::RateLimitedLog& refusals() {
  static log::RateLimitedLog log;
  return log;
}

// Gives the address in its form for the log; a request without a uri counts as an empty one.
std::string address_of(WebKitDownload* download) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  return text::loggable_address(uri ? uri : "");
}

std::filesystem::path start_folder() {
  const gchar* download_folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // The desktop may define no download folder, in which case GLib returns null and the choice is
  // made from the home folder alone.
  return downloads::default_save_folder(
      download_folder ? std::optional<std::filesystem::path>(download_folder) : std::nullopt, g_get_home_dir());
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  // Marked before the test for cancelling, because WebKit emits "finished" after "failed" too, and
  // a cancelled download must not be logged as saved either.
  g_object_set_data(G_OBJECT(download), kFailedKey, GINT_TO_POINTER(1));
  // Cancelled here, after the reason was logged.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
  log::log_to_file("Download of " + address_of(download) + " failed: " + error_text(error, "unknown error"));
}

void on_finished(WebKitDownload* download, gpointer) {
  // Any non-null mark means on_failed has run, so nothing was saved.
  if (g_object_get_data(G_OBJECT(download), kFailedKey)) return;
  const gchar* destination = webkit_download_get_destination(download);
  log::log_to_file("Saved the download of " + address_of(download) + " to " +
                   text::escape_control_characters(destination ? destination : ""));
}

}  // namespace

DownloadDialogs::DownloadDialogs(WebKitWebContext* context, GtkWindow* window)
    : context_(context),
      window_(window),
      started_handler_(g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), this)) {}

DownloadDialogs::~DownloadDialogs() {
  // First, so that no new download can reach this object while it is being taken down.
  g_signal_handler_disconnect(context_, started_handler_);
  if (!open_) return;
  // Disconnected before hiding, so that no late response can call answer() on an object that is
  // going away.
  g_signal_handlers_disconnect_by_data(open_->dialog.get(), this);
  gtk_native_dialog_hide(GTK_NATIVE_DIALOG(open_->dialog.get()));
  webkit_download_cancel(open_->download.get());
}

void DownloadDialogs::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), self);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), nullptr);
}

// Answered later, from the dialog: WebKit holds the download until a destination is set or it is cancelled.
gboolean DownloadDialogs::on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer self) {
  // The name is used only during this call; the dialog gets its own copy of what it shows.
  static_cast<DownloadDialogs*>(self)->ask_for_destination(download, suggested_name);
  return TRUE;
}

void DownloadDialogs::on_dialog_response(GtkNativeDialog*, gint response, gpointer self) {
  static_cast<DownloadDialogs*>(self)->answer(response);
}

void DownloadDialogs::ask_for_destination(WebKitDownload* download, const gchar* suggested_name) {
  if (open_) {
    // Cancelling leads to on_failed with the cancelled code, which logs nothing, so the refusal
    // written here is the only message about this download.
    webkit_download_cancel(download);
    refusals().write("Refused a download while a save dialog is open: " + address_of(download));
    return;
  }
  GObjectPtr<GtkFileChooserNative> dialog(
      gtk_file_chooser_native_new("Save File", window_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel"));
  auto* chooser = GTK_FILE_CHOOSER(dialog.get());
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_folder(chooser, start_folder().c_str());
  // The suggestion comes from outside the application, so it passes through suggested_file_name
  // before the user sees it.
  gtk_file_chooser_set_current_name(chooser, downloads::suggested_file_name(suggested_name ? suggested_name : "").c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog.get()), TRUE);
  g_signal_connect(dialog.get(), "response", G_CALLBACK(on_dialog_response), this);
  // The download is borrowed from the signal, so a reference is added for GObjectPtr to drop
  // later. The pair is stored before the dialog is shown, since answer() needs open_ filled when
  // the response arrives.
  open_.emplace(OpenDialog{GObjectPtr<WebKitDownload>(WEBKIT_DOWNLOAD(g_object_ref(download))), std::move(dialog)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(open_->dialog.get()));
}

// Requires open_ to hold a value. It is emptied before anything else happens, so a download that
// starts from here on can open a dialog of its own.
void DownloadDialogs::answer(gint response) {
  // Released when this returns; the emission keeps the dialog alive until then.
  const OpenDialog answered = std::move(*std::exchange(open_, std::nullopt));
  WebKitDownload* download = answered.download.get();
  // Stays null for every response but accept, and also when the chooser has no local file name to
  // give; both cases cancel the download below.
  const GCharPtr path(response == GTK_RESPONSE_ACCEPT
                          ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(answered.dialog.get()))
                          : nullptr);
  if (!path) {
    webkit_download_cancel(download);
    log::log_to_file("Nothing saved from " + address_of(download) + ": the save dialog was cancelled");
    return;
  }
  // The dialog has asked the user before choosing an existing file.
  webkit_download_set_allow_overwrite(download, TRUE);
  // Ends the wait that on_decide_destination began by returning TRUE.
  webkit_download_set_destination(download, path.get());
}

}  // namespace tessary::shell::gtk
