/*
 * Shows a page's notification through two asynchronous steps: getting the session bus, then
 * calling the notification service. One heap-allocated Notification carries the texts and the
 * responder from step to step. Each callback takes it into a unique_ptr first, so an early return
 * frees it, and each path ends by answering the responder.
 */
#include "desktop_notification.hpp"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app_config.hpp"
#include "diagnostics/logged_error.hpp"
#include "glib_error.hpp"
#include "glib_ptr.hpp"
#include "text/utf8.hpp"

namespace tessary::shell::gtk {
namespace {

// Notification bubbles show a few lines; a page must not hand the service megabytes.
constexpr std::size_t kTextLimit = 4096;

struct Notification {
  std::string title;
  std::string body;
  bridge::Responder responder;
};

// Without a session bus there is nobody to show the notification, and GLib would try to start a bus.
bool session_bus_available() {
  // A variable that is set but empty counts as missing. The fallback looks for the socket: with
  // XDG_RUNTIME_DIR at /run/user/1000 it tests /run/user/1000/bus.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus");
}

// The service reads markup in the body; the page's text is shown as it stands.
std::string plain_text(const std::string& text) {
  // Cut before escaping, so an entity such as &amp; is never split. The limit therefore applies to
  // the page's text, not the result: 4096 ampersands become 20480 bytes.
  const auto cut = text::utf8_prefix(text, kTextLimit);
  const GCharPtr escaped(g_markup_escape_text(cut.data(), static_cast<gssize>(cut.size())));
  return escaped.get();
}

// Takes over both arguments: the notification is freed on return, and the error passes into a
// GErrorPtr.
void fail(std::unique_ptr<Notification> notification, GError* error) {
  std::move(notification->responder)
      .answer(diagnostics::logged_error("Failed to show a notification: " + error_text(GErrorPtr(error), "no answer")));
}

void on_notified(GObject* connection, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Notification> notification(static_cast<Notification*>(data));
  GError* error = nullptr;
  // A null reply is the failure test; the id in a good reply is not kept.
  const GVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &error));
  if (!reply) {
    fail(std::move(notification), error);
    return;
  }
  std::move(notification->responder).resolve(nullptr);
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Notification> notification(static_cast<Notification*>(data));
  GError* error = nullptr;
  GObjectPtr<GDBusConnection> bus(g_bus_get_finish(result, &error));
  if (!bus.get()) {
    fail(std::move(notification), error);
    return;
  }
  const std::string identifier(app::kIdentifier);
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(identifier.c_str()));
  // The format consumes the hints builder, so it needs no clearing, and copies the strings, so the
  // temporaries may die after this statement. The 0 replaces no earlier notification; the last -1
  // leaves the display time to the service.
  GVariant* arguments = g_variant_new("(susss@asa{sv}i)", identifier.c_str(), 0u, "",
                                      plain_text(notification->title).c_str(), plain_text(notification->body).c_str(),
                                      g_variant_new_strv(nullptr, 0), &hints, -1);
  // Takes the floating arguments and keeps its own reference to the connection, so bus may go at
  // return. A reply not of type (u) is an error, and the timeout of -1 is GLib's default, so a
  // silent service ends in fail(). The release() hands the notification to on_notified.
  g_dbus_connection_call(bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify", arguments, G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_notified, notification.release());
}

}  // namespace

void send_desktop_notification(const std::string& title, const std::string& body, bridge::Responder responder) {
  if (!session_bus_available()) {
    // Answered like a success, so the page's call does not stay pending.
    std::move(responder).resolve(nullptr);
    return;
  }
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, new Notification{title, body, std::move(responder)});
}

}  // namespace tessary::shell::gtk
