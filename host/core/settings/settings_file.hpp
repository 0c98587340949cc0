#pragma once
// Reading the host settings file, and taking entries out of it.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_descriptor.hpp"
#include "result.hpp"

namespace tessary::settings {

// Far more than a handful of settings need.
inline constexpr std::size_t kSettingsFileLimit = 1 << 20;

// The file's object, its entries in their order; nothing when there is no file. Otherwise an error text that
// completes "The settings file ..." ("cannot be read: Permission denied", "is larger than 1 MiB", "is not
// valid JSON (at byte 12)", "is nested deeper than 256 levels", "is not a JSON object"); it never quotes the
// file, which holds secrets. A FIFO or device in the file's place is refused without waiting on it. Any thread.
Result<std::optional<nlohmann::ordered_json>> read_settings_file(const std::string& path);

// Held while one instance of the host changes the settings it keeps (the file, or a secret in the keyring), so
// that instances starting at the same time take turns. The file's folder is created when missing. Any thread.
Result<files::FileDescriptor> lock_settings(const std::string& path);

// Removes from the settings file at `path` each entry of `entries` that still holds the text given for it; the
// file's other entries keep their order. The new file replaces the old one in one step, readable by the user
// alone, so a crash leaves either the old file or the new one. An error text completes "The settings file ..."
// and, as the file is left as it is then, never quotes it. Any thread.
Status remove_settings(const std::string& path, const std::map<std::string, std::string, std::less<>>& entries);

// Sets one entry of the settings file at `path` to a text, making the file when there is none; the other
// entries stay as they are, and the file is replaced in one step as above. Any thread.
Status write_setting(const std::string& path, std::string_view name, const std::string& value);

}  // namespace tessary::settings
