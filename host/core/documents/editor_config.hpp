#pragma once
// Reading the new document's name out of the editor page the example service answers.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::documents {

// The first `config = {...};` assignment's object text: from its "{" to the "}" right before the first ";"
// after it. Nullopt when the page has none.
std::optional<std::string_view> find_editor_config(std::string_view page);

// config.document.title when config is an object, its "document" an object and "title" a string.
std::optional<std::string> document_title(const nlohmann::json& config);

}  // namespace tessary::documents
