#pragma once
// Making outside texts safe to write into the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace tessary::text {

// Control characters written as escapes ("\n", "\r", "\t", "\x1b"), so a value cannot start a forged log line.
std::string escape_control_characters(std::string_view text);

// An address with its user-info ("https://user:password@host/...") masked as "https://***@host/..."; any
// other text unchanged.
std::string mask_address_user_info(std::string_view text);

// An address a page chose, as the log shows it: user-info masked, control characters escaped, and cut to
// kLoggedAddressLimit bytes with "…" (a data: address carries its whole content).
inline constexpr std::size_t kLoggedAddressLimit = 300;
std::string loggable_address(std::string_view address);

}  // namespace tessary::text
