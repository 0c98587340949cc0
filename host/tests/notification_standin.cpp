// Test helper: a desktop notification service on the session bus that answers slowly.
// Usage: notification_standin <delay-ms> <record-file>. Each Notify call appends "title<TAB>body" and a line
// break to the record file and is answered after delay-ms; a notification titled "refuse me" gets an error.
// The service ends by itself after a minute.
#include <gio/gio.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// GDBus checks incoming calls against this signature, so the order and types must match what
// callers send: eight arguments in, one unsigned id out.
constexpr const char* kInterface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

// Set once in main before the loop runs, then only read by the callbacks.
unsigned delay_ms = 0;
std::string record_path;

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
             GDBusMethodInvocation* invocation, gpointer) {
  if (std::string(method) != "Notify") return;
  const gchar* title = nullptr;
  const gchar* body = nullptr;
  // Arguments count from 0, so 3 and 4 are the fourth and fifth, title and body. The & in the
  // format borrows the strings from parameters, so they must not be freed.
  g_variant_get_child(parameters, 3, "&s", &title);
  g_variant_get_child(parameters, 4, "&s", &body);
  // Written and closed before any answer goes out, so a caller that has its answer finds the line
  // in the file.
  std::ofstream(record_path, std::ios::app) << title << '\t' << body << '\n';
  if (std::string(title) == "refuse me") {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "refused");
    return;
  }
  // A timer instead of a sleep keeps the loop free to take further calls while this one waits.
  // Answering uses up the invocation, so the timer must run only once.
  g_timeout_add(delay_ms, [](gpointer data) -> gboolean {
    g_dbus_method_invocation_return_value(static_cast<GDBusMethodInvocation*>(data), g_variant_new("(u)", 1u));
    return G_SOURCE_REMOVE;
  }, invocation);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  delay_ms = static_cast<unsigned>(std::atoi(argv[1]));
  record_path = argv[2];
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
  // The object is registered once the bus is connected, before the name is requested, so whoever
  // sees the name can already call it. The ready line tells a waiting test that the name is owned.
  // Without a bus, or when another service holds the name, the process exits with status 1.
  g_bus_own_name(
      G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection* bus, const gchar*, gpointer data) {
        g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications",
                                          static_cast<GDBusNodeInfo*>(data)->interfaces[0], &vtable, nullptr, nullptr,
                                          nullptr);
      },
      [](GDBusConnection*, const gchar*, gpointer) { std::ofstream(record_path, std::ios::app) << "ready\n"; },
      [](GDBusConnection*, const gchar*, gpointer) { std::exit(1); }, node, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_timeout_add_seconds(60, [](gpointer loop) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }, loop);
  g_main_loop_run(loop);
  return 0;
}
