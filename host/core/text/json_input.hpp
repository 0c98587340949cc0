#pragma once
// Reading JSON that comes from outside the host: the settings file, the page's call messages and servers'
// answers.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace tessary::text {

// Copying, printing and comparing a value recurse once per level of nesting, so a deeper document could
// overflow a thread's stack; none the host reads needs more than a handful of levels.
inline constexpr int kMaxJsonNesting = 256;

struct JsonRefusal {
  bool too_deep;     // nested deeper than kMaxJsonNesting; otherwise not JSON
  std::size_t byte;  // where the syntax fault is; 0 for nesting
  // The reader's description of a syntax fault, which quotes the text near it, or "nested deeper than 256
  // levels".
  std::string description;
};

// One JSON value, white space allowed around it, at most kMaxJsonNesting arrays and objects deep. The depth is
// checked while reading, so nothing ever recurses over a deeper document. Json: nlohmann::json, or
// nlohmann::ordered_json to keep the order of object members. Any thread.
template <typename Json>
std::variant<Json, JsonRefusal> read_json(std::string_view text);

}  // namespace tessary::text
