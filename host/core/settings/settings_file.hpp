#pragma once
// Reading the host settings file, and storing one entry in it.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::settings {

// Far more than a handful of settings need.
inline constexpr std::size_t kSettingsFileLimit = 1 << 20;

// The file's object, its entries in their order; nothing when there is no file. Otherwise an error text that
// completes "The settings file ..." ("cannot be read: Permission denied", "is larger than 1 MiB", "is not
// valid JSON (at byte 12)", "is nested deeper than 256 levels", "is not a JSON object"); it never quotes the
// file, which holds secrets. A FIFO or device in the file's place is refused without waiting on it. Any thread.
Result<std::optional<nlohmann::ordered_json>> read_settings_file(const std::string& path);

// The text stored under `name` in the settings file at `path`, or, when it holds none, the one `create` makes,
// stored there first with the file's other entries and their order kept (the file and its folder are created
// when missing). The new file replaces the old one in one step, readable by the user alone (it holds
// secrets), so a crash leaves either the old file or the new one. Instances of the host that store at the same
// time take turns, through a lock on the file's folder, so all of them end up with the value the first one
// stored. A file that cannot be read as a JSON object is left as it is and the error says so. Any thread.
Result<std::string> store_setting_once(const std::string& path, std::string_view name,
                                       const std::function<Result<std::string>()>& create);

}  // namespace tessary::settings
