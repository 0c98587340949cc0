/*
 * Settles each defined setting at start-up: the environment's value comes first, then the settings
 * file's, then the built-in default. load_host_settings walks the definition table once and splits
 * the outcome: plain settings go into a HostSettings, which its lookups only read, while secrets
 * are returned apart with both places they were found in. The file's path comes from the same
 * environment lookup as the values. Secret variables are taken out of the process environment in a
 * separate step, which has to follow loading because the lookup could not find them afterwards.
 */
#include "settings/host_settings.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/app_config.hpp"
#include "log/log_file.hpp"
#include "settings/settings_file.hpp"
#include "text/log_text.hpp"

namespace tessary::settings {
namespace {

// The detour through unsigned char is needed because std::toupper is undefined for negative values
// other than EOF.
std::string environment_name(std::string_view setting) {
  std::string name = "TESSARY_";
  for (const char c : setting) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

// The value as the log may show it: no user-info of an address, no control characters.
std::string loggable(std::string_view value) { return text::escape_control_characters(text::mask_address_user_info(value)); }

// The file's entries, or nothing (logged when there is a file that cannot be used).
std::optional<nlohmann::ordered_json> usable_settings_file(const std::string& path) {
  auto read = read_settings_file(path);
  if (read.ok()) return std::move(read.value());
  log::log_to_file("Host settings file " + loggable(path) + " " + read.error() + "; ignored");
  return std::nullopt;
}

}  // namespace

// Goes by the name alone, not by the definition table, so a secret setting must have a name ending
// in "_secret" or "_token" for its variable to be taken out of the environment.
bool is_secret_variable(std::string_view name) {
  return name.starts_with("TESSARY_") && (name.ends_with("_SECRET") || name.ends_with("_TOKEN"));
}

std::vector<std::string> take_secret_environment() {
  std::vector<std::string> taken;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos && is_secret_variable(text.substr(0, equals))) taken.emplace_back(text);
  }
  // Removal waits until the walk is over, since unsetenv shifts the entries of environ and the
  // loop above could skip one. The entries are copies, so they outlast it.
  for (const auto& entry : taken) ::unsetenv(entry.substr(0, entry.find('=')).c_str());
  return taken;
}

// A variable that is set but empty gives an empty text, not nothing, and so still overrides the
// file and the default.
std::optional<std::string> process_environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

const std::vector<SettingDefinition>& setting_definitions() {
  // Built once, on the first call, and never changed, so the pointers find_setting_definition
  // hands out stay valid while the program runs.
  static const std::vector<SettingDefinition> definitions{
      {"document_server_jwt_secret", std::nullopt, true, true},
      {"homebrew_install_script_url", std::nullopt, false},
      {"homebrew_install_script_sha256", std::nullopt, false},
      {"release_server_url", std::nullopt, false},
      {"release_repo_owner", std::nullopt, false},
      {"release_repo_name", "Tessary-Updater", false},
      {"release_access_token", std::nullopt, true},
      // The user's answer to installing the container toolchain: "install" or "not_now"; the host writes it.
      {"toolchain_install_consent", std::nullopt, false},
      // Base address of the document server; a test points it at a stand-in on a free port.
      {"document_server_url", "http://localhost", false},
  };
  return definitions;
}

std::string settings_file_path(const EnvironmentLookup& environment) {
  std::string folder;
  // An empty XDG_CONFIG_HOME counts as unset, as the XDG base directory rules ask.
  if (auto config_home = environment("XDG_CONFIG_HOME"); config_home && !config_home->empty()) {
    folder = *config_home;
  } else {
    folder = environment("HOME").value_or("") + "/.config";
  }
  return folder + "/" + std::string(app::kIdentifier) + "/settings.json";
}

const SettingDefinition* find_setting_definition(std::string_view name) {
  for (const auto& definition : setting_definitions()) {
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

std::string missing_setting(std::string_view name) {
  // Host settings have no place in the interface: the text says where the user can give one.
  return "Host setting " + std::string(name) + " is not set: add \"" + std::string(name) + "\" to " +
         settings_file_path(process_environment) + " or set the environment variable " + environment_name(name) +
         ", then start the application again";
}

std::optional<std::string> HostSettings::get(std::string_view name) const {
  // The map's std::less<> lets a string_view be looked up without making a string of it first.
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

Result<std::string> HostSettings::require(std::string_view name) const {
  if (auto value = get(name)) return *value;
  return Error{missing_setting(name)};
}

std::string HostSettings::summary() const {
  std::string line = "Host settings:";
  for (const auto& definition : setting_definitions()) {
    // Secrets never enter values_; without this skip they would be listed as "(not set)" even when
    // they have a value.
    if (definition.secret) continue;
    const auto value = get(definition.name);
    line += " " + std::string(definition.name) + "=" + (value ? loggable(*value) : "(not set)");
  }
  return line;
}

LoadedSettings load_host_settings(const EnvironmentLookup& environment) {
  std::string path = settings_file_path(environment);
  const auto file = usable_settings_file(path);
  std::map<std::string, std::string, std::less<>> values;
  FoundSecrets secrets;
  // The file's text for the setting, if it holds one.
  const auto from_file = [&](const std::string& name) -> std::optional<std::string> {
    if (!file || !file->contains(name)) return std::nullopt;
    const auto& entry = (*file)[name];
    if (entry.is_string()) return entry.get<std::string>();
    log::log_to_file("Host setting " + name + " in " + loggable(path) + " is not a text; ignored");
    return std::nullopt;
  };
  for (const auto& definition : setting_definitions()) {
    const std::string name(definition.name);
    auto from_environment = environment(environment_name(definition.name));
    if (definition.secret) {
      // Both places are recorded even when the environment has a value, so the clear text in the
      // file is still known to whoever moves it to the keyring. A secret found nowhere gets an
      // entry with both parts empty.
      secrets[name] = {std::move(from_environment), from_file(name)};
    } else if (from_environment) {
      // The file is not asked once the environment has answered. With "A" in the environment and
      // "B" in the file, release_repo_name is "A"; with neither, it is "Tessary-Updater".
      values[name] = std::move(*from_environment);
    } else if (auto value = from_file(name)) {
      values[name] = std::move(*value);
    } else if (definition.default_value) {
      // A setting without a default stays out of the map, which is how get and require tell that
      // it is missing.
      values[name] = std::string(*definition.default_value);
    }
  }
  return {HostSettings(std::move(values)), std::move(secrets), std::move(path)};
}

}  // namespace tessary::settings
