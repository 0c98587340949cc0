/*
 * Makes foreign text fit for a log line: control characters become visible escapes, so a value
 * cannot start a line of its own, and an address loses its user-info. loggable_address combines
 * both with a length limit.
 */
#include "text/log_text.hpp"

#include <cstdio>

#include "text/utf8.hpp"

namespace tessary::text {

std::string escape_control_characters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, so that the bytes of UTF-8 characters, negative where char is signed, are not
    // taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string mask_address_user_info(std::string_view text) {
  const auto scheme_end = text.find("://");
  if (scheme_end == std::string_view::npos) return std::string(text);
  const auto authority_start = scheme_end + 3;
  const auto authority_end = text.find_first_of("/?#", authority_start);
  const auto authority = text.substr(authority_start, authority_end == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : authority_end - authority_start);
  const auto at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, authority_start)) + "***" + std::string(text.substr(authority_start + at));
}

std::string loggable_address(std::string_view address) {
  // The limit applies to the address as given; escapes can make the shown text longer.
  const auto kept = utf8_prefix(address, kLoggedAddressLimit);
  std::string shown = escape_control_characters(mask_address_user_info(kept));
  if (kept.size() < address.size()) shown += "…";
  return shown;
}

}  // namespace tessary::text
