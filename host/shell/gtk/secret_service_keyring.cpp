// The keyring through libsecret: the Secret Service on the session bus (GNOME Keyring, KeePassXC, KWallet),
// which encrypts the secrets at rest and unlocks them with the user's session. Needs GLib and GIO, not GTK.
#include <libsecret/secret.h>

#include <functional>
#include <stop_token>
#include <string>

#include "app/app_config.hpp"
#include "glib_ptr.hpp"
#include "platform_keyring.hpp"

namespace tessary::shell::gtk {
namespace {

using SecretTextPtr = Owned<gchar, secret_password_free>;

// One item per setting, found by the setting's name. libsecret stores the schema's name with each item
// (attribute xdg:schema), so another program's items never match: `secret-tool` needs it too (README).
const SecretSchema* setting_schema() {
  static const std::string name = std::string(app::kIdentifier) + ".Setting";
  static const SecretSchema schema{
      .name = name.c_str(),
      .flags = SECRET_SCHEMA_NONE,
      .attributes = {{"setting", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      .reserved = 0, .reserved1 = nullptr, .reserved2 = nullptr, .reserved3 = nullptr, .reserved4 = nullptr,
      .reserved5 = nullptr, .reserved6 = nullptr, .reserved7 = nullptr};
  return &schema;
}

// The error in words the user can act on; the keyring's errors never carry a secret.
std::string reason(const GError* error) {
  if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)) {
    return "no Secret Service is running on the session bus";
  }
  if (g_error_matches(error, SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) return "the keyring is locked";
  GErrorPtr copy(g_error_copy(error));
  g_dbus_error_strip_remote_error(copy.get());
  return std::string("the keyring cannot be used: ") + copy->message;
}

// A GCancellable cancelled when `stop` is requested, from whichever thread asks.
class StopCancellable {
 public:
  explicit StopCancellable(const std::stop_token& stop)
      : cancellable_(g_cancellable_new()), cancel_(stop, [this] { g_cancellable_cancel(cancellable_.get()); }) {}
  GCancellable* get() const { return cancellable_.get(); }

 private:
  GObjectPtr<GCancellable> cancellable_;
  std::stop_callback<std::function<void()>> cancel_;
};

// Whether the default collection, where the items live, is locked. A lookup in a locked collection that no
// prompt could unlock finds nothing, which must not pass for "nothing stored".
Result<bool> default_collection_locked(GCancellable* cancellable) {
  GError* raw = nullptr;
  GObjectPtr<SecretService> service(secret_service_get_sync(SECRET_SERVICE_NONE, cancellable, &raw));
  if (!service) {
    const GErrorPtr error(raw);
    return Error{reason(error.get())};
  }
  GObjectPtr<SecretCollection> collection(secret_collection_for_alias_sync(
      service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable, &raw));
  const GErrorPtr error(raw);
  if (error) return Error{reason(error.get())};
  return collection && secret_collection_get_locked(collection.get());
}

class SecretServiceKeyring final : public secrets::Keyring {
 public:
  Result<std::optional<std::string>> find(std::string_view setting, std::stop_token stop) override {
    const StopCancellable cancellable(stop);
    const std::string name(setting);
    GError* raw = nullptr;
    const SecretTextPtr value(
        secret_password_lookup_sync(setting_schema(), cancellable.get(), &raw, "setting", name.c_str(), nullptr));
    const GErrorPtr error(raw);
    if (error) return Error{reason(error.get())};
    if (value) return std::optional<std::string>(value.get());
    const auto locked = default_collection_locked(cancellable.get());
    if (!locked.ok()) return Error{locked.error()};
    if (locked.value()) return Error{"the keyring is locked"};
    return std::optional<std::string>();
  }

  Status store(std::string_view setting, std::string_view value, std::stop_token stop) override {
    const StopCancellable cancellable(stop);
    const std::string name(setting);
    const std::string label = std::string(app::kProductName) + ": " + name;
    const std::string text(value);
    GError* raw = nullptr;
    secret_password_store_sync(setting_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(),
                               cancellable.get(), &raw, "setting", name.c_str(), nullptr);
    const GErrorPtr error(raw);
    if (error) return Error{reason(error.get())};
    return Done{};
  }
};

}  // namespace
}  // namespace tessary::shell::gtk

namespace tessary::shell {

std::unique_ptr<secrets::Keyring> platform_keyring() { return std::make_unique<gtk::SecretServiceKeyring>(); }

}  // namespace tessary::shell
