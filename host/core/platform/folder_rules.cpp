/*
 * Works out folder paths from the text it is given, touching neither the file system nor the
 * environment. For XDG settings, each line passes through one parser that yields a finished path
 * or rejects the line, so comments and malformed lines need no handling of their own. For macOS, a
 * user name is checked before it becomes part of a path.
 */
#include "platform/folder_rules.hpp"

#include "text/utf8.hpp"

namespace tessary::platform {
namespace {

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The folder one line assigns to `key`, if it does.
std::optional<std::string> assigned_folder(std::string_view line, std::string_view key, const std::string& home) {
  line = without_blanks(line);
  // A longer name that begins with the key passes here but fails the '=' check.
  if (!line.starts_with(key)) return std::nullopt;
  line = without_blanks(line.substr(key.size()));
  if (!line.starts_with('=')) return std::nullopt;
  line = without_blanks(line.substr(1));
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  const auto closing = line.rfind('"');
  if (closing == std::string_view::npos) return std::nullopt;
  line = line.substr(0, closing);
  // Dropped before $HOME is expanded, so "$HOME/" gives the home folder exactly as passed in.
  if (line.ends_with('/')) line.remove_suffix(1);
  if (line.starts_with("$HOME")) {
    const auto rest = line.substr(5);
    return rest.empty() || rest.starts_with('/') ? home + std::string(rest) : home + "/" + std::string(rest);
  }
  if (!line.starts_with('/')) return std::nullopt;
  return std::string(line);
}

bool usable_user_name(const std::string& user) {
  return text::is_valid_utf8(user) && !user.empty() && user != "." && user != ".." &&
         user.find('/') == std::string::npos;
}

}  // namespace

std::optional<std::string> xdg_user_dir(std::string_view file_text, std::string_view key, const std::string& home) {
  std::optional<std::string> folder;
  while (!file_text.empty()) {
    const auto end = file_text.find('\n');
    const auto line = file_text.substr(0, end);
    // A last line without a line break leaves nothing, which ends the loop.
    file_text = end == std::string_view::npos ? std::string_view{} : file_text.substr(end + 1);
    if (auto assigned = assigned_folder(line, key, home)) folder = std::move(assigned);
  }
  return folder;
}

std::string users_desktop_folder(const std::optional<std::string>& user) {
  const bool usable = user.has_value() && usable_user_name(*user);
  return "/Users/" + (usable ? *user : std::string("unknown")) + "/Desktop";
}

}  // namespace tessary::platform
