/*
 * Table-driven checks of the UTF-8 helpers: replacing malformed bytes, telling valid text from
 * invalid, and cutting text to a byte limit.
 */
#include <gtest/gtest.h>

#include "text/utf8.hpp"

namespace {

TEST(Utf8Lossy, ReplacesEachMaximalInvalidSubsequence) {
  struct Case {
    std::string bytes, expected;
  };
  const std::string r = "\xEF\xBF\xBD";
  for (const auto& [bytes, expected] : std::vector<Case>{
           {"plain", "plain"},
           {"caf\xC3\xA9", "caf\xC3\xA9"},
           {"\xFF", r},
           {"a\xC3", "a" + r},                     // truncated at the end
           {"\xE2\x82x", r + "x"},                 // truncated three-byte sequence is one replacement
           {"\xED\xA0\x80", r + r + r},            // surrogate code point
           {"\xC0\xAF", r + r},                    // overlong form
           {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
       }) {
    EXPECT_EQ(tessary::text::utf8_lossy(bytes), expected) << bytes;
    // Lossy conversion leaves valid text unchanged, so the one expected column also settles
    // validity: "plain" must pass, "\xFF" must not.
    EXPECT_EQ(tessary::text::is_valid_utf8(bytes), bytes == expected) << bytes;
  }
}

TEST(Utf8Prefix, NeverCutsASequence) {
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, é, an emoji
  // Limits count bytes, and the text has 1 + 2 + 4 = 7. Limit 2 falls inside é and yields "a"; 6
  // falls inside the emoji.
  for (const auto& [limit, expected] : std::vector<std::pair<std::size_t, std::string>>{
           {0, ""}, {1, "a"}, {2, "a"}, {3, "a\xC3\xA9"}, {6, "a\xC3\xA9"}, {7, text}, {100, text}}) {
    EXPECT_EQ(tessary::text::utf8_prefix(text, limit), expected) << limit;
  }
}

}  // namespace
