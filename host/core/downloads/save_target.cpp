/*
 * Prepares a save dialog's two starting values, falling back to a fixed name or the home folder
 * when the preferred one is unusable.
 */
#include "downloads/save_target.hpp"

#include <cstddef>

#include "text/utf8.hpp"

namespace tessary::downloads {
namespace {

constexpr std::size_t kMaxFileNameBytes = 255;

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

std::string suggested_file_name(std::string_view page_name) {
  if (const auto slash = page_name.find_last_of("/\\"); slash != std::string_view::npos) {
    page_name.remove_prefix(slash + 1);
  }
  std::string name;
  for (const char c : page_name) {
    // Skips only while nothing is kept, so inner dots stay: "../.a\tb.txt" becomes "a_b.txt".
    if (name.empty() && (c == '.' || c == ' ')) continue;
    name.push_back(is_control(c) ? '_' : c);
  }
  // Cut before trailing spaces are dropped, since the cut itself can leave a space at the end.
  name.resize(text::utf8_prefix(name, kMaxFileNameBytes).size());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? std::string(kFallbackFileName) : name;
}

std::filesystem::path default_save_folder(const std::optional<std::filesystem::path>& download_folder,
                                          const std::filesystem::path& home) {
  // With an error code the check does not throw; a folder that cannot be examined counts as
  // missing.
  std::error_code ignored;
  if (download_folder && std::filesystem::is_directory(*download_folder, ignored)) return *download_folder;
  return home;
}

}  // namespace tessary::downloads
