#pragma once
#include <string>
#include <string_view>

namespace tessary::text {

// Decodes bytes as UTF-8, replacing each maximal invalid subsequence with U+FFFD (the WHATWG rule).
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// The longest start of text of at most max_bytes that does not end inside a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace tessary::text
