#include "text/percent_encoding.hpp"

namespace tessary::text {
namespace {

template <typename Keep>
std::string percent_encoded(std::string_view text, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      encoded.push_back(c);
    } else {
      encoded += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
    }
  }
  return encoded;
}

bool is_unreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool allowed_in_query(unsigned char byte) {
  if (byte <= 0x20 || byte >= 0x7F) return false;
  return byte != '"' && byte != '#' && byte != '<' && byte != '>' && byte != '\'';
}

}  // namespace

std::string percent_encode_segment(std::string_view text) { return percent_encoded(text, is_unreserved); }

std::string percent_encode_query(std::string_view text) { return percent_encoded(text, allowed_in_query); }

}  // namespace tessary::text
