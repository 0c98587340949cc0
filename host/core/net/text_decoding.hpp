#pragma once
// Turning a response body into UTF-8 text by the charset the response declared.
#include <string>
#include <string_view>

namespace tessary::net {

// UTF-8 when `charset` is empty, names UTF-8 or is unknown to the system's converters; otherwise converted
// from that charset. Invalid sequences become U+FFFD either way.
std::string decode_text(std::string_view bytes, std::string_view charset);

}  // namespace tessary::net
