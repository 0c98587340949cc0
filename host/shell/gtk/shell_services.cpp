#include "shell_services.hpp"

#include <libnotify/notify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_config.hpp"
#include "log/log_file.hpp"

namespace tessary::shell::gtk {
namespace {

using bridge::answering;
using bridge::ArgumentKind;
using bridge::Responder;
using bridge::without_stop;
using bridge::RunsOn;
using nlohmann::json;

// Responders are move-only; GLib callbacks carry them on the heap.
Responder* keep(Responder responder) { return new Responder(std::move(responder)); }

void clipboard_write_text(const json& message, Responder responder) {
  const auto& text = message["text"].get_ref<const std::string&>();
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(), static_cast<gint>(text.size()));
  std::move(responder).resolve(nullptr);
}

void clipboard_read_text(const json&, Responder responder) {
  gtk_clipboard_request_text(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        std::unique_ptr<Responder> pending(static_cast<Responder*>(data));
        std::move(*pending).resolve(text ? json(text) : json(nullptr));
      },
      keep(std::move(responder)));
}

// libnotify talks to the notification service over the session bus; without one there is nobody to show
// the notification, and trying would only stall or spawn a bus.
bool session_bus_available() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus");
}

void notification_notify(const json& message, Responder responder) {
  if (session_bus_available()) {
    const std::string identifier(app::kIdentifier);
    if (!notify_is_initted()) notify_init(identifier.c_str());
    NotifyNotification* notification = notify_notification_new(message["title"].get<std::string>().c_str(),
                                                                message["body"].get<std::string>().c_str(), nullptr);
    notify_notification_set_hint(notification, "desktop-entry", g_variant_new_string(identifier.c_str()));
    GError* error = nullptr;
    if (!notify_notification_show(notification, &error)) {
      tessary::log::log_to_file(std::string("Failed to show a notification: ") + error->message);
      g_error_free(error);
    }
    g_object_unref(notification);
  }
  std::move(responder).resolve(nullptr);
}

std::optional<std::string> add_filters(GtkFileChooser* chooser, const json& filters) {
  if (filters.is_null()) return std::nullopt;
  if (!filters.is_array()) return "shell:dialog_open: filters must be a list";
  for (const auto& entry : filters) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("extensions") || !entry["extensions"].is_array()) {
      return "shell:dialog_open: each filter needs a name and a list of extensions";
    }
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, entry["name"].get<std::string>().c_str());
    for (const auto& extension : entry["extensions"]) {
      if (!extension.is_string()) continue;
      // Patterns are case-sensitive; files named in capitals count too.
      gchar* lower = g_ascii_strdown(extension.get_ref<const std::string&>().c_str(), -1);
      gchar* upper = g_ascii_strup(lower, -1);
      for (const gchar* spelling : {lower, upper}) gtk_file_filter_add_pattern(filter, (std::string("*.") + spelling).c_str());
      g_free(lower);
      g_free(upper);
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
  return std::nullopt;
}

void dialog_open(GtkWindow* window, const json& message, Responder responder) {
  const auto& options = message["options"];
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new("Open", window, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), FALSE);
  if (auto error = add_filters(GTK_FILE_CHOOSER(dialog), options.value("filters", json()))) {
    g_object_unref(dialog);
    std::move(responder).reject(*error);
    return;
  }
  g_signal_connect_data(
      dialog, "response",
      G_CALLBACK(+[](GtkNativeDialog* native, gint response, gpointer data) {
        std::unique_ptr<Responder> pending(static_cast<Responder*>(data));
        json chosen = nullptr;
        if (response == GTK_RESPONSE_ACCEPT) {
          gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native));
          if (path) chosen = path;
          g_free(path);
        }
        std::move(*pending).resolve(chosen);
        g_object_unref(native);
      }),
      keep(std::move(responder)), nullptr, GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void relaunch(const std::filesystem::path& executable, Responder responder) {
  GError* spawn_error = nullptr;
  gchar* argv[] = {const_cast<gchar*>(executable.c_str()), nullptr};
  if (executable.empty() ||
      !g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &spawn_error)) {
    const std::string text =
        "Failed to relaunch: " + (spawn_error ? std::string(spawn_error->message) : "the executable is unknown");
    if (spawn_error) g_error_free(spawn_error);
    tessary::log::log_to_file(text);
    std::move(responder).reject(text);
    return;
  }
  // The new instance takes over; this one closes as a quit would, ending its running commands. The call stays
  // unanswered: the page that made it goes away with this process.
  static std::optional<Responder> ending;
  ending.emplace(std::move(responder));
  gtk_main_quit();
}

}  // namespace

bridge::CommandTable shell_services(GtkWindow* window, const settings::HostSettings& settings,
                                    const std::filesystem::path& executable) {
  return {
      {"shell:clipboard_write_text", {{"text", ArgumentKind::Text}}, RunsOn::MainThread, without_stop(clipboard_write_text)},
      {"shell:clipboard_read_text", {}, RunsOn::MainThread, without_stop(clipboard_read_text)},
      {"shell:notification_permission_granted", {}, RunsOn::MainThread,
       without_stop([](const json&, Responder responder) { std::move(responder).resolve(true); })},
      {"shell:notification_notify",
       {{"title", ArgumentKind::Text}, {"body", ArgumentKind::Text}},
       RunsOn::MainThread,
       without_stop(notification_notify)},
      {"shell:dialog_open", {{"options", ArgumentKind::Object}}, RunsOn::MainThread,
       without_stop([window](const json& message, Responder responder) {
         dialog_open(window, message, std::move(responder));
       })},
      {"shell:app_version", {}, RunsOn::MainThread,
       without_stop([](const json&, Responder responder) { std::move(responder).resolve(std::string(app::kVersion)); })},
      {"shell:relaunch", {}, RunsOn::MainThread,
       without_stop([executable](const json&, Responder responder) { relaunch(executable, std::move(responder)); })},
      // The interface builds the document editor addresses from this.
      {"shell:document_server_url", {}, RunsOn::MainThread,
       answering([&settings](const json&, std::stop_token) -> Result<json> {
         auto address = settings.require("document_server_url");
         if (!address.ok()) return Error{address.error()};
         return json(address.value());
       })},
  };
}

}  // namespace tessary::shell::gtk
