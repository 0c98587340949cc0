#pragma once
// The file-type filters a page asks the open-file dialog for, checked and turned into file-name patterns.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "result.hpp"

namespace tessary::dialogs {

// Bounds that keep building a dialog quick whatever a page sends.
inline constexpr std::size_t kMaxFilters = 64;
inline constexpr std::size_t kMaxExtensions = 64;

struct FileFilter {
  std::string name;
  // "*.docx" and "*.DOCX" for each extension: patterns are case-sensitive, files named in capitals count too.
  std::vector<std::string> patterns;
};

// filters: null (no filters) or a list of {"name": text, "extensions": [text, ...]}; entries of the extension
// lists that are not texts are skipped. An error value holds the answer's text.
Result<std::vector<FileFilter>> read_file_filters(const nlohmann::json& filters);

}  // namespace tessary::dialogs
