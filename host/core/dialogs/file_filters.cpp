/*
 * Checks the filters a page sends and builds the dialog's patterns from them. A wrongly shaped or
 * oversized list is refused whole with the first error found.
 */
#include "dialogs/file_filters.hpp"

#include <cctype>

namespace tessary::dialogs {
namespace {

// The cast to unsigned char matters: tolower and toupper are undefined for negative values other
// than EOF, which bytes above 127 become where char is signed.
std::string with_case(std::string text, int (*convert)(int)) {
  for (char& c : text) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

Result<std::vector<FileFilter>> read_file_filters(const nlohmann::json& filters) {
  std::vector<FileFilter> result;
  if (filters.is_null()) return result;
  if (!filters.is_array()) return Error{"shell:dialog_open: filters must be a list"};
  if (filters.size() > kMaxFilters) {
    return Error{"shell:dialog_open: at most " + std::to_string(kMaxFilters) + " filters"};
  }
  for (const auto& entry : filters) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("extensions") || !entry["extensions"].is_array()) {
      return Error{"shell:dialog_open: each filter needs a name and a list of extensions"};
    }
    const auto& extensions = entry["extensions"];
    // Counted before entries that are not texts are skipped, so those use up the limit too.
    if (extensions.size() > kMaxExtensions) {
      return Error{"shell:dialog_open: at most " + std::to_string(kMaxExtensions) + " extensions in a filter"};
    }
    FileFilter filter{entry["name"].get<std::string>(), {}};
    for (const auto& extension : extensions) {
      if (!extension.is_string()) continue;
      // "Docx" gives "*.docx" and "*.DOCX"; an extension without letters, such as "7", gives the
      // same pattern twice.
      const auto lower = with_case(extension.get<std::string>(), std::tolower);
      filter.patterns.push_back("*." + lower);
      filter.patterns.push_back("*." + with_case(lower, std::toupper));
    }
    result.push_back(std::move(filter));
  }
  return result;
}

}  // namespace tessary::dialogs
