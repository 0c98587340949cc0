#include "documents/document_server_addresses.hpp"

#include <array>

namespace tessary::documents {
namespace {

// A base written with a trailing slash still gives one slash before "example".
std::string_view without_trailing_slash(std::string_view base) {
  while (base.ends_with('/')) base.remove_suffix(1);
  return base;
}

bool allowed_in_query(unsigned char byte) {
  if (byte <= 0x20 || byte >= 0x7F) return false;
  return byte != '"' && byte != '#' && byte != '<' && byte != '>' && byte != '\'';
}

}  // namespace

std::string percent_encode_query(std::string_view text) {
  static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string encoded;
  for (const unsigned char byte : text) {
    if (allowed_in_query(byte)) {
      encoded += static_cast<char>(byte);
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string new_document_address(std::string_view base, std::string_view extension) {
  return std::string(without_trailing_slash(base)) + "/example/editor?fileExt=" + percent_encode_query(extension);
}

std::string upload_address(std::string_view base) {
  return std::string(without_trailing_slash(base)) + "/example/upload";
}

std::string editor_address_prefix(std::string_view base) {
  return std::string(without_trailing_slash(base)) + "/example/editor?fileName=";
}

}  // namespace tessary::documents
