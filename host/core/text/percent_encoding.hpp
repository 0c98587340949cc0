#pragma once
// Percent-encoding for the parts of an address the host builds from data.
#include <string>
#include <string_view>

namespace tessary::text {

// Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') as %XX: data that must stay one
// path segment.
std::string percent_encode_segment(std::string_view text);

// Bytes a query may not hold as they are (controls, space, non-ASCII, '"', '#', '<', '>', '\'') as %XX; the
// rest is kept, so a query part given with its own '&' and '=' keeps them.
std::string percent_encode_query(std::string_view text);

}  // namespace tessary::text
