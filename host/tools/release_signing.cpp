/*
 * Builds the signed JSON entry for a release archive. The archive is hashed and measured, those
 * values are joined with version and architecture into one canonical text, and that text is signed
 * with Ed25519. Signing and public key extraction each parse the PEM afresh, so no key state is
 * kept between calls. The first failing step ends the work with its error.
 */
#include "release_signing.hpp"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "digest/sha256.hpp"
#include "owned.hpp"
#include "text/base64.hpp"
#include "update/release_signature.hpp"

namespace tessary::release {
namespace {

using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Memory = Owned<BIO, BIO_free>;
using SigningContext = Owned<EVP_MD_CTX, EVP_MD_CTX_free>;

Result<Key> read_key(const std::string& pem) {
  const Memory memory(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Key key(memory ? PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr) : nullptr);
  // A PEM may parse and still hold another kind of key, such as RSA. Rejecting it here lets the
  // callers rely on 64-byte signatures and 32-byte public keys.
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return Error{"not an Ed25519 private key in PEM form"};
  return key;
}

}  // namespace

Result<std::string> sign(const std::string& private_key_pem, std::string_view message) {
  auto key = read_key(private_key_pem);
  if (!key.ok()) return Error{key.error()};
  const SigningContext context(EVP_MD_CTX_new());
  std::string signature(64, '\0');
  std::size_t length = signature.size();
  // The digest argument stays null because Ed25519 does its own hashing, and OpenSSL accepts the
  // message for it only in one call. The length goes in as the buffer's capacity and comes back as
  // the bytes written.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.value().get()) != 1 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    return Error{"signing failed"};
  }
  signature.resize(length);
  return signature;
}

Result<std::string> public_key(const std::string& private_key_pem) {
  auto key = read_key(private_key_pem);
  if (!key.ok()) return Error{key.error()};
  std::string bytes(32, '\0');
  std::size_t length = bytes.size();
  if (EVP_PKEY_get_raw_public_key(key.value().get(), reinterpret_cast<unsigned char*>(bytes.data()), &length) != 1) {
    return Error{"the public key could not be read"};
  }
  bytes.resize(length);
  return bytes;
}

Result<nlohmann::json> signed_entry(const std::string& private_key_pem, const std::string& version,
                                    const std::string& architecture, const std::filesystem::path& archive) {
  const auto digest = digest::sha256_of_file(archive);
  if (!digest.ok()) return Error{archive.string() + ": " + digest.error()};
  std::error_code error;
  const auto size = std::filesystem::file_size(archive, error);
  if (error) return Error{archive.string() + ": " + error.message()};
  // The signature covers this text, not the archive's bytes; the digest inside it ties the two
  // together.
  const auto signature = sign(private_key_pem, update::canonical_release_text({version, architecture, digest.value(), size}));
  if (!signature.ok()) return Error{signature.error()};
  const auto key = public_key(private_key_pem);
  if (!key.ok()) return Error{key.error()};
  // Signature and key are raw bytes, which JSON strings cannot hold as they are, hence base64.
  // Only the archive's last path component is recorded: "out/app.tar" becomes "app.tar".
  return nlohmann::json{{"file", archive.filename().string()},
                        {"sha256", digest.value()},
                        {"size", size},
                        {"signature", text::base64_encode(signature.value())},
                        {"key", text::base64_encode(key.value())}};
}

}  // namespace tessary::release
