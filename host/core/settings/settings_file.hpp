#pragma once
// Writing one entry of the host settings file.
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::settings {

// Sets `name` to `value` in the settings file at `path`, keeping its other entries and their order; creates
// the file (and its folder) when missing. The new file replaces the old one in one step, readable by the
// user alone (it holds secrets), so a crash leaves either the old file or the new one. A file that is not a
// JSON object is left as it is and the error says so; error texts never quote the file's contents. Any thread,
// one writer at a time.
Status write_setting(const std::string& path, std::string_view name, const std::string& value);

}  // namespace tessary::settings
