#include "update/launch_watch.hpp"
#include "shell_services.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop_notification.hpp"
#include "dialogs/file_filters.hpp"
#include "diagnostics/logged_error.hpp"
#include "glib_error.hpp"
#include "glib_ptr.hpp"

namespace tessary::shell::gtk {
namespace {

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

void notification_notify(const json& message, Responder responder) {
  send_desktop_notification(message["title"].get<std::string>(), message["body"].get<std::string>(),
                            std::move(responder));
}

// Each GTK filter is added once; the bounds of read_file_filters keep the dialog quick to build.
void add_filters(GtkFileChooser* chooser, const std::vector<dialogs::FileFilter>& filters) {
  for (const auto& wanted : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, wanted.name.c_str());
    for (const auto& pattern : wanted.patterns) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

void dialog_open(GtkWindow* window, const json& message, Responder responder) {
  const auto& options = message["options"];
  const auto filters = dialogs::read_file_filters(options.contains("filters") ? options["filters"] : json());
  if (!filters.ok()) {
    std::move(responder).reject(filters.error());
    return;
  }
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new("Open", window, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), FALSE);
  add_filters(GTK_FILE_CHOOSER(dialog), filters.value());
  g_signal_connect_data(
      dialog, "response",
      G_CALLBACK(+[](GtkNativeDialog* native, gint response, gpointer data) {
        std::unique_ptr<Responder> pending(static_cast<Responder*>(data));
        json chosen = nullptr;
        if (response == GTK_RESPONSE_ACCEPT) {
          const GCharPtr path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native)));
          if (path) chosen = path.get();
        }
        std::move(*pending).resolve(chosen);
        g_object_unref(native);
      }),
      keep(std::move(responder)), nullptr, GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// The new instance gets the secrets this one was given through its environment, never its arguments. After an
// update, this build (still at /proc/self/exe though its file was replaced) starts the new one and watches it.
void relaunch(const std::filesystem::path& executable, const std::vector<std::string>& secret_environment,
              const std::optional<std::string>& updated_to, SingleInstance& instance, Responder responder) {
  GError* spawn_error = nullptr;
  std::vector<gchar*> argv;
  if (updated_to) {
    argv = {const_cast<gchar*>("/proc/self/exe"), const_cast<gchar*>(tessary::update::kWatchUpdateOption),
            const_cast<gchar*>(executable.c_str()), const_cast<gchar*>(updated_to->c_str())};
  } else {
    argv = {const_cast<gchar*>(executable.c_str())};
  }
  argv.push_back(nullptr);
  GStrvPtr environment(g_get_environ());
  for (const auto& entry : secret_environment) {
    const auto equals = entry.find('=');
    // g_environ_setenv takes the array and answers the one that replaces it.
    environment.reset(g_environ_setenv(environment.release(), entry.substr(0, equals).c_str(),
                                       entry.c_str() + equals + 1, TRUE));
  }
  // The new instance must find the name free, or it would hand its launch back to this closing one.
  if (!executable.empty()) instance.release();
  const bool spawned = !executable.empty() && g_spawn_async(nullptr, argv.data(), environment.get(), G_SPAWN_DEFAULT,
                                                            nullptr, nullptr, nullptr, &spawn_error);
  if (!spawned) {
    std::move(responder).answer(diagnostics::logged_error(
        "Failed to relaunch: " + error_text(GErrorPtr(spawn_error), "the executable is unknown")));
    return;
  }
  // The new instance takes over; this one closes as a quit would, ending its running commands. The call stays
  // unanswered: the page that made it goes away with this process.
  static std::optional<Responder> ending;
  ending.emplace(std::move(responder));
  gtk_main_quit();
}

}  // namespace

bridge::CommandTable shell_services(GtkWindow* window, const std::filesystem::path& executable,
                                    std::vector<std::string> secret_environment,
                                    const update::InstalledUpdate& installed_update, SingleInstance& instance) {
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
      {"shell:relaunch", {}, RunsOn::MainThread,
       without_stop([executable, secret_environment = std::move(secret_environment), &installed_update, &instance](
                        const json&, Responder responder) {
         relaunch(executable, secret_environment, installed_update.version(), instance, std::move(responder));
       })},
  };
}

}  // namespace tessary::shell::gtk
