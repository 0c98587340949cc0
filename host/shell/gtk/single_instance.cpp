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

// The files of a launch as absolute paths: a later launch may have been started in another folder.
std::vector<GObjectPtr<GFile>> files_of(const std::vector<std::string>& arguments) {
  std::vector<GObjectPtr<GFile>> files;
  for (const auto& argument : arguments) files.emplace_back(g_file_new_for_commandline_arg(argument.c_str()));
  return files;
}

void hand_over(GApplication* application, const std::vector<std::string>& arguments) {
  const auto files = files_of(arguments);
  if (files.empty()) {
    g_application_activate(application);
  } else {
    std::vector<GFile*> handles;
    for (const auto& file : files) handles.push_back(file.get());
    g_application_open(application, handles.data(), static_cast<gint>(handles.size()), "");
  }
  // The calls expect no reply: sent before this process ends, they are the first instance's to answer.
  g_dbus_connection_flush_sync(g_application_get_dbus_connection(application), nullptr, nullptr);
}

void connect_launches(GApplication* application, SingleInstance::Impl* impl) {
  g_signal_connect(application, "activate", G_CALLBACK(+[](GApplication*, gpointer data) {
                     static_cast<SingleInstance::Impl*>(data)->launched({});
                   }),
                   impl);
  g_signal_connect(application, "open", G_CALLBACK(+[](GApplication*, GFile** files, gint count, gchar*, gpointer data) {
                     std::vector<std::string> paths;
                     for (gint i = 0; i < count; ++i) {
                       const gtk::GCharPtr path(g_file_get_path(files[i]));
                       if (path) paths.emplace_back(path.get());
                     }
                     static_cast<SingleInstance::Impl*>(data)->launched(std::move(paths));
                   }),
                   impl);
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
  impl->application.reset(g_application_new(id.c_str(), G_APPLICATION_HANDLES_OPEN));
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
  connect_launches(impl->application.get(), impl.get());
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
  impl_->outcome = Outcome::Unchecked;
  impl_->reason = "the name was given up for a new instance";
}

}  // namespace tessary::shell
