#pragma once
// Standard base64 (RFC 4648 alphabet, with padding, no line breaks), read strictly: a text that is not
// exactly what the encoder would write is refused, so one signature or key has one spelling only.
#include <optional>
#include <string>
#include <string_view>

namespace tessary::text {

std::string base64_encode(std::string_view bytes);

// The bytes, or nothing when the text is not canonical base64 (wrong length, a character outside the
// alphabet, white space, misplaced or missing padding, or padding bits that are not zero).
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace tessary::text
