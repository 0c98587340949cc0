#pragma once
// Making outside texts safe to write into the log.
#include <string>
#include <string_view>

namespace tessary::text {

// Control characters written as escapes ("\n", "\r", "\t", "\x1b"), so a value cannot start a forged log line.
std::string escape_control_characters(std::string_view text);

// An address with its user-info ("https://user:password@host/...") masked as "https://***@host/..."; any
// other text unchanged.
std::string mask_address_user_info(std::string_view text);

}  // namespace tessary::text
