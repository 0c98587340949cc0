#pragma once
// Values the host reads at run time: a JSON file in the application's configuration folder, each entry
// overridable by the environment variable TESSARY_ + the setting's name in capitals. Secret settings live in
// the user's keyring instead (secrets/host_secrets.hpp); what start-up finds of them here is handed on there.
#include <functional>
#include <map>
#include <optional>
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
  bool secret;  // kept in the keyring; never written to the log, an error text or a program's argument list
  bool made_when_missing = false;  // a secret the host makes up itself the first time it is needed
};

const std::vector<SettingDefinition>& setting_definitions();

// $XDG_CONFIG_HOME/com.Tessary-App.dev/settings.json, or ~/.config/... when XDG_CONFIG_HOME is unset.
std::string settings_file_path(const EnvironmentLookup& environment);

const SettingDefinition* find_setting_definition(std::string_view name);

// The error text of a setting nobody has given a value, saying where to give it.
std::string missing_setting(std::string_view name);

// The settings that are not secrets, fixed at start-up and shared by every command thread.
class HostSettings {
 public:
  explicit HostSettings(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}

  std::optional<std::string> get(std::string_view name) const;

  // The value, or an error text naming the missing setting; logs nothing (a command that logs its errors logs
  // this one where it answers it). Any thread.
  Result<std::string> require(std::string_view name) const;

  // One line for the log: each setting with its value.
  std::string summary() const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// What start-up finds of one secret setting outside the keyring.
struct FoundSecret {
  std::optional<std::string> from_environment;  // wins for this run, and is never stored
  std::optional<std::string> from_file;         // the clear text an older version kept: moved into the keyring
};

// Every secret setting by name, found or not.
using FoundSecrets = std::map<std::string, FoundSecret, std::less<>>;

struct LoadedSettings {
  HostSettings settings;
  FoundSecrets secrets;
  std::string file_path;  // the settings file, where `secrets` found its from_file values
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
LoadedSettings load_host_settings(const EnvironmentLookup& environment);

}  // namespace tessary::settings
