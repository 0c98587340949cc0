#pragma once
// A secret the host makes up itself (the document server's JWT secret on a fresh installation).
#include <string>

#include "result.hpp"

namespace tessary::secrets {

// 32 random bytes from the kernel, as 64 lower-case hexadecimal digits.
Result<std::string> random_hex_secret();

}  // namespace tessary::secrets
