// A response head line by line (the status line first, then headers) and the body after the blank line,
// turned into text by the charset the head declares.
#include <cstddef>
#include <cstdint>

#include "net/response_head.hpp"
#include "net/text_decoding.hpp"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string charset;
  bool status_line = true;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const auto line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    if (line == "\r\n" || line == "\n") break;
    if (status_line) {
      if (const auto status = net::parse_status_line(line)) (void)net::standard_reason_phrase(status->status);
      status_line = false;
    } else if (const auto value = net::header_value(line, "Content-Type")) {
      charset = net::parse_content_type(*value).charset;
    }
  }
  (void)net::decode_text(rest, charset);
  return 0;
}
