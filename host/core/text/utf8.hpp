#pragma once
#include <string>
#include <string_view>

namespace tessary::text {

// Decodes bytes as UTF-8, replacing each maximal invalid subsequence with U+FFFD (the WHATWG rule).
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

}  // namespace tessary::text
