#pragma once
// The rules behind each platform's user folders, as pure functions, so that every platform's rules are
// tested on any machine.
#include <optional>
#include <string>
#include <string_view>

namespace tessary::platform {

// The folder `key` (XDG_DESKTOP_DIR, XDG_DOWNLOAD_DIR) names in the text of a user-dirs.dirs file, read as the
// desktop reads it: lines of the form KEY="$HOME/sub" or KEY="/absolute", blanks allowed around the name and
// the '=', a trailing slash dropped, the last such line winning. Nothing when no line names one.
std::optional<std::string> xdg_user_dir(std::string_view file_text, std::string_view key, const std::string& home);

// The macOS rule: "/Users/" + user + "/Desktop". "unknown" stands in for a user name that is missing, not
// UTF-8, or would lead out of the users folder (empty, ".", "..", or holding a slash).
std::string users_desktop_folder(const std::optional<std::string>& user);

}  // namespace tessary::platform
