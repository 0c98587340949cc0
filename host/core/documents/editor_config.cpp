/*
 * Goes from page to title in two steps: a pattern cuts out the object's text, and a lookup reads
 * the title from JSON the caller has parsed in between.
 */
#include "documents/editor_config.hpp"

#include <re2/re2.h>

namespace tessary::documents {

std::optional<std::string_view> find_editor_config(std::string_view page) {
  // Compiled on the first call and then shared; RE2 allows concurrent matching on a const pattern.
  static const RE2 pattern(R"(config\s*=\s*(\{[^;]*\});)");
  re2::StringPiece config;
  if (!RE2::PartialMatch(re2::StringPiece(page.data(), page.size()), pattern, &config)) return std::nullopt;
  // Points into `page`, so it is valid only as long as the page's text is.
  return std::string_view(config.data(), config.size());
}

std::optional<std::string> document_title(const nlohmann::json& config) {
  if (!config.is_object()) return std::nullopt;
  const auto document = config.find("document");
  if (document == config.end() || !document->is_object()) return std::nullopt;
  const auto title = document->find("title");
  if (title == document->end() || !title->is_string()) return std::nullopt;
  return title->get<std::string>();
}

}  // namespace tessary::documents
