/*
 * Turns bytes into hexadecimal text by table lookup, one half-byte at a time.
 */
#pragma once
#include <cstddef>
#include <string>

namespace tessary::text {

// Lower-case hexadecimal digits, two per byte.
inline std::string to_hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high half comes first: 0xAF gives "af".
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0xf]);
  }
  return hex;
}

}  // namespace tessary::text
