#pragma once
// Reading the parts of an HTTP response head that libcurl does not hand out itself.
#include <optional>
#include <string>
#include <string_view>

namespace tessary::net {

struct StatusLine {
  long status;
  std::string reason;  // exactly as sent; empty when the line has none
};

// "HTTP/1.1 404 Not Found\r\n" gives 404 and "Not Found". Nullopt when the line is not a status line.
std::optional<StatusLine> parse_status_line(std::string_view line);

// The registered reason phrase of a status code ("Not Found" for 404), for a status line that came without
// one; empty for an unregistered code.
std::string_view standard_reason_phrase(long status);

// The value of a header line when its name is `name` (compared without regard to case), without the line
// break and surrounding white space.
std::optional<std::string_view> header_value(std::string_view line, std::string_view name);

struct ContentType {
  std::string media_type;  // lower case, without parameters
  std::string charset;     // as declared, unquoted; empty when none
};

ContentType parse_content_type(std::string_view value);

}  // namespace tessary::net
