/*
 * Wraps OpenSSL's block coder and adds the strictness it lacks: decoding checks length and
 * alphabet first, then encodes the result again and compares.
 */
#include "text/base64.hpp"

#include <openssl/evp.h>

#include <algorithm>

namespace tessary::text {
namespace {

bool in_alphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
  // Four characters for each started group of three bytes: 4 bytes give 8 characters. The zero
  // byte EVP_EncodeBlock adds falls on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(std::max(written, 0)));
  return text;
}

std::optional<std::string> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // Needed before decoding because EVP_DecodeBlock tolerates white space around the text.
  if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), in_alphabet)) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (decoded < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes; the canonical text is the one that encodes back to itself.
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  // Catches stray padding bits: "QR==" decodes to "A" like "QQ==", but "A" encodes to "QQ==", so
  // "QR==" is refused.
  if (base64_encode(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace tessary::text
