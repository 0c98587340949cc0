#pragma once
// Values the host reads at run time: a JSON file in the application's configuration folder, each entry
// overridable by the environment variable TESSARY_ + the setting's name in capitals.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace tessary::settings {

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Reads the process environment.
std::optional<std::string> process_environment(const std::string& name);

struct SettingDefinition {
  std::string_view name;
  std::optional<std::string_view> default_value;
  bool secret;  // never written to the log, an error text or a program's argument list
};

const std::vector<SettingDefinition>& setting_definitions();

// $XDG_CONFIG_HOME/com.Tessary-App.dev/settings.json, or ~/.config/... when XDG_CONFIG_HOME is unset.
std::string settings_file_path(const EnvironmentLookup& environment);

// Shared by every command thread. The values are fixed at start-up, except that the host may fill in a
// missing one it works out itself (a generated secret), which is then also written to the settings file.
class HostSettings {
 public:
  // file_path: where get_or_create stores a value; empty for settings that live in memory only.
  explicit HostSettings(std::map<std::string, std::string, std::less<>> values, std::string file_path = {})
      : values_(std::move(values)), file_path_(std::move(file_path)) {}
  // Only before the settings are shared: a move takes the values, not the lock.
  HostSettings(HostSettings&& other) noexcept
      : values_(std::move(other.values_)), file_path_(std::move(other.file_path_)) {}

  std::optional<std::string> get(std::string_view name) const;

  // The value; when it is not set, the one another instance has stored in the settings file meanwhile, or
  // else the one `create` makes, stored there first (other entries kept) so that later runs use it too. At
  // most one value is ever created per setting; concurrent callers, also in other instances, get the same
  // one. An error (from `create`, or the file cannot be written) leaves the setting unset. Any thread.
  Result<std::string> get_or_create(std::string_view name, const std::function<Result<std::string>()>& create) const;

  // The value, or an error text naming the missing setting; logs nothing (a command that logs its errors logs
  // this one where it answers it). Any thread.
  Result<std::string> require(std::string_view name) const;

  // One line for the log: each setting with its value, secrets shown only as "(set)".
  std::string summary() const;

 private:
  mutable std::shared_mutex mutex_;
  mutable std::map<std::string, std::string, std::less<>> values_;
  std::string file_path_;
};

// True for the names of environment variables that carry secrets to the host: TESSARY_..._SECRET and
// TESSARY_..._TOKEN.
bool is_secret_variable(std::string_view name);

// Removes those variables from the process environment and returns them as "NAME=value" entries, so that
// the web engine's processes (which render foreign pages) and the programs the host starts never inherit
// them; a command hands a secret on explicitly where it needs to. Call after load_host_settings, before any
// other thread exists.
std::vector<std::string> take_secret_environment();

// A missing file is no error; an unreadable or malformed one is logged (without any of its values) and the
// environment and defaults still apply.
HostSettings load_host_settings(const EnvironmentLookup& environment);

}  // namespace tessary::settings
