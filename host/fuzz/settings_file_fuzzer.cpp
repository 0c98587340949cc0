// The settings file as start-up reads it: the file's object, each entry taken as a setting or a secret, and a
// secret found there taken out of the file again as its move into the keyring does.
#include <cstddef>
#include <cstdint>

#include "scratch_folder.hpp"
#include "settings/host_settings.hpp"
#include "settings/settings_file.hpp"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder scratch;
  const settings::EnvironmentLookup environment = [](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return scratch.path().string();
    return std::nullopt;
  };
  const std::filesystem::path file = settings::settings_file_path(environment);
  static const bool made = std::filesystem::create_directories(file.parent_path());
  (void)made;
  fuzz::write_file(file, data, size);

  const auto loaded = settings::load_host_settings(environment);
  (void)loaded.settings.summary();
  std::map<std::string, std::string, std::less<>> moved;
  for (const auto& [name, found] : loaded.secrets) {
    if (found.from_file) moved.emplace(name, *found.from_file);
  }
  if (!moved.empty()) (void)settings::remove_settings(loaded.file_path, moved);
  return 0;
}
