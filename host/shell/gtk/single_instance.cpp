#include "single_instance.hpp"

#include <gio/gio.h>

#include <string>
#include <utility>

#include "app/app_config.hpp"
#include "glib_error.hpp"
#include "glib_ptr.hpp"

namespace tessary::shell {

using gtk::GErrorPtr;
using gtk::GObjectPtr;

struct SingleInstance::Impl {
  Outcome outcome = Outcome::Unchecked;
  std::string reason;
  GObjectPtr<GApplication> application;
  Launch launch;

  void launched(std::vector<std::string> files) const {
    if (launch) launch(std::move(files));
  }
};

namespace {

// One action carries a launch, files and all: plain texts cost no virtual file system, which GFile would load
// (gvfs modules and a bus call of their own) in every second launch.
constexpr const char* kLaunchAction = "launch";

void hand_over(GApplication* application, const std::vector<std::string>& files) {
  std::vector<const gchar*> paths;
  for (const auto& file : files) paths.push_back(file.c_str());
  g_action_group_activate_action(G_ACTION_GROUP(application), kLaunchAction,
                                 g_variant_new_strv(paths.data(), static_cast<gssize>(paths.size())));
  // The call expects no reply: sent before this process ends, it is the first instance's to answer.
  g_dbus_connection_flush_sync(g_application_get_dbus_connection(application), nullptr, nullptr);
}

void add_launch_action(GApplication* application, SingleInstance::Impl* impl) {
  const GObjectPtr<GSimpleAction> action(g_simple_action_new(kLaunchAction, G_VARIANT_TYPE_STRING_ARRAY));
  g_signal_connect(action.get(), "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* files, gpointer data) {
                     std::vector<std::string> paths;
                     gsize count = 0;
                     const gchar** texts = g_variant_get_strv(files, &count);
                     for (gsize i = 0; i < count; ++i) paths.emplace_back(texts[i]);
                     g_free(texts);
                     static_cast<SingleInstance::Impl*>(data)->launched(std::move(paths));
                   }),
                   impl);
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action.get()));
}

}  // namespace

SingleInstance SingleInstance::claim(const std::vector<std::string>& files) {
  auto impl = std::make_unique<Impl>();
  // Asked first so that a missing bus can be told with its reason; the application reuses this connection.
  GError* bus_error = nullptr;
  const GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &bus_error));
  if (!bus) {
    impl->reason = gtk::error_text(GErrorPtr(bus_error), "no session bus");
    return SingleInstance(std::move(impl));
  }
  const std::string id(app::kIdentifier);
  impl->application.reset(g_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS));
  // Before registering: the first instance exports its actions then.
  add_launch_action(impl->application.get(), impl.get());
  GError* error = nullptr;
  if (!g_application_register(impl->application.get(), nullptr, &error)) {
    impl->reason = gtk::error_text(GErrorPtr(error), "the session bus refused the application's name");
    impl->application.reset();
    return SingleInstance(std::move(impl));
  }
  if (g_application_get_is_remote(impl->application.get())) {
    hand_over(impl->application.get(), files);
    impl->outcome = Outcome::HandedOver;
    return SingleInstance(std::move(impl));
  }
  impl->outcome = Outcome::First;
  return SingleInstance(std::move(impl));
}

SingleInstance::SingleInstance(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SingleInstance::SingleInstance(SingleInstance&&) noexcept = default;
SingleInstance& SingleInstance::operator=(SingleInstance&&) noexcept = default;
SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::outcome() const { return impl_->outcome; }
const std::string& SingleInstance::reason() const { return impl_->reason; }
void SingleInstance::on_launch(Launch launch) { impl_->launch = std::move(launch); }

void SingleInstance::release() {
  if (impl_->outcome != Outcome::First) return;
  GDBusConnection* bus = g_application_get_dbus_connection(impl_->application.get());
  // Synchronous, so that the bus has let go before the caller starts the new instance.
  const gtk::GVariantPtr answer(g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
      g_variant_new("(s)", std::string(app::kIdentifier).c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      nullptr));
}

}  // namespace tessary::shell
