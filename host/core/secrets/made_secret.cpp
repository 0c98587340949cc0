/*
 * Draws the bytes straight from the kernel, going on after a partial or interrupted read, and
 * returns either the finished text or an error, never a shorter secret.
 */
#include "secrets/made_secret.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "text/hex.hpp"

namespace tessary::secrets {

Result<std::string> random_hex_secret() {
  unsigned char bytes[32];
  for (std::size_t filled = 0; filled < sizeof bytes;) {
    // Flags 0 waits until the kernel's random pool is ready.
    const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error{std::string("Cannot make up a secret: ") + std::strerror(errno)};
    filled += static_cast<std::size_t>(got);
  }
  return text::to_hex(bytes, sizeof bytes);
}

}  // namespace tessary::secrets
