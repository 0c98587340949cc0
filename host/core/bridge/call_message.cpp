/*
 * Makes a page's message acceptable to a strict JSON reader before parsing it. Invalid UTF-8 is
 * replaced first, then the text is copied escape by escape with unpaired surrogates swapped out,
 * and the result goes to the JSON reader, whose value or refusal is returned unchanged.
 */
#include "bridge/call_message.hpp"

#include <optional>

#include "text/utf8.hpp"

namespace tessary::bridge {
namespace {

// The code unit of a "\uXXXX" escape starting at `at` (the backslash).
std::optional<unsigned> escaped_unit(std::string_view text, std::size_t at) {
  // The length check comes first, so a caller may pass a position at the end of the text.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const char c = text[i];
    // Four bits per digit: "00e9" gives 0, 0, 0xE, 0xE9.
    unit <<= 4;
    if (c >= '0' && c <= '9') {
      unit |= static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      unit |= static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      unit |= static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return unit;
}

bool is_high_surrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string replace_lone_surrogate_escapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] != '\\') {
      out.push_back(text[at++]);
      continue;
    }
    const auto unit = escaped_unit(text, at);
    if (!unit) {
      // Any other escape is two characters; copying both keeps "\\uD83D" (an escaped backslash) intact.
      out.append(text.substr(at, 2));
      // May step past the end after a final backslash; substr clamps the copy and the loop stops.
      at += 2;
      continue;
    }
    if (is_high_surrogate(*unit)) {
      const auto next = escaped_unit(text, at + 6);
      if (next && is_low_surrogate(*next)) {
        out.append(text.substr(at, 12));
        at += 12;
        continue;
      }
    }
    out.append(is_high_surrogate(*unit) || is_low_surrogate(*unit) ? std::string_view("\\uFFFD") : text.substr(at, 6));
    at += 6;
  }
  return out;
}

std::variant<nlohmann::json, text::JsonRefusal> read_call_message(std::string_view text) {
  return text::read_json<nlohmann::json>(replace_lone_surrogate_escapes(text::utf8_lossy(text)));
}

}  // namespace tessary::bridge
