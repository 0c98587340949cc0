/*
 * Computes SHA-256 digests as hex text, in one call for bytes in memory and in pieces for a file,
 * and compares such texts.
 */
#include "digest/sha256.hpp"

#include <openssl/evp.h>

#include <cctype>

#include "files/regular_file.hpp"
#include "owned.hpp"
#include "text/hex.hpp"

namespace tessary::digest {
namespace {

using DigestContext = Owned<EVP_MD_CTX, EVP_MD_CTX_free>;

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  // Sized for OpenSSL's largest digest; SHA-256 fills 32 bytes and sets length to that, giving 64
  // hex digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  return text::to_hex(digest, length);
}

Result<std::string> sha256_of_file(const std::filesystem::path& path, std::stop_token stop) {
  const auto file = files::open_regular_file(path.string());
  if (!file.ok()) return Error{file.error()};
  const DigestContext context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    return Error{"the digest could not be started"};
  }
  char buffer[1 << 16];
  for (;;) {
    // Looked at before each read, so a stop request waits for at most one 64 KiB piece.
    if (stop.stop_requested()) return Error{kDigestStopped};
    const auto got = files::read_some(file.value(), buffer, sizeof buffer);
    if (!got.ok()) return Error{got.error()};
    // A read of zero bytes is the end of the file; an empty file therefore gets the digest of no
    // bytes.
    if (got.value() == 0) break;
    EVP_DigestUpdate(context.get(), buffer, got.value());
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &length);
  return text::to_hex(digest, length);
}

// Letter case is ignored, since hex digits mean the same in either: "AB12" matches "ab12".
bool same_digest(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace tessary::digest
