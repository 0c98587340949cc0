/*
 * Decides whether a release may be accepted on the strength of its signature. The facts about an
 * archive become one canonical text, and the Ed25519 signature over that text is tried against the
 * trusted keys the caller passes in. The signature and the named key arrive as base64, while
 * trusted keys are raw 32-byte strings, the form built_in_release_keys produces. The first check
 * that fails decides the refusal's wording, and nothing is kept between calls.
 */
#include "update/release_signature.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "owned.hpp"
#include "text/base64.hpp"
#include "update/built_in_release_keys.hpp"

namespace tessary::update {
namespace {

using PublicKey = Owned<EVP_PKEY, EVP_PKEY_free>;
using SigningContext = Owned<EVP_MD_CTX, EVP_MD_CTX_free>;

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kSignatureSize = 64;

// Only used to name the mistake when a signature verifies for an architecture other than this machine's;
// whether a release is accepted depends on the signature over this machine's name alone.
constexpr std::array<std::string_view, 8> kKnownArchitectures{"x86_64",  "aarch64", "armv7l", "i686",
                                                              "riscv64", "ppc64le", "s390x",  "loongarch64"};

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Builds the text once for the whole key list. An empty list gives false, so without keys nothing
// verifies.
bool signed_by_any(const SignedFacts& facts, std::string_view signature, const std::vector<std::string>& keys) {
  const auto text = canonical_release_text(facts);
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return ed25519_verifies(key, text, signature); });
}

}  // namespace

// Must match the signer's text byte for byte. Lowering the digest makes "AB12" and "ab12" yield
// the same text; version and architecture go in exactly as given.
std::string canonical_release_text(const SignedFacts& facts) {
  return "application: Tessary-App\nversion: " + facts.version + "\narchitecture: " + facts.architecture +
         "\nsha256: " + lower_case(facts.sha256) + "\nsize: " + std::to_string(facts.size) + "\n";
}

bool ed25519_verifies(std::string_view public_key, std::string_view message, std::string_view signature) {
  // The key constructor below is told to read kKeySize bytes whatever the view holds, so the
  // length has to be settled first.
  if (public_key.size() != kKeySize || signature.size() != kSignatureSize) return false;
  const PublicKey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                  reinterpret_cast<const unsigned char*>(public_key.data()), kKeySize));
  const SigningContext context(EVP_MD_CTX_new());
  // Ed25519 does its own hashing, so the digest argument stays null and the message is verified in
  // a single call. OpenSSL reports failure as 0 or a negative number, hence the comparisons with
  // 1.
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::vector<std::string> built_in_release_keys() {
  std::vector<std::string> keys;
  // The build has checked every entry; one that still did not decode would trust nothing, never anything.
  for (const auto key : kBuiltInReleaseKeys) {
    if (auto bytes = text::base64_decode(key); bytes && bytes->size() == kKeySize) keys.push_back(std::move(*bytes));
  }
  return keys;
}

bool trusts_development_key() { return kTrustsDevelopmentKey; }

Status check_release_signature(const SignedFacts& facts, const std::string& signature_base64,
                               const std::optional<std::string>& key_base64, const std::vector<std::string>& trusted) {
  if (signature_base64.empty()) return refusal("it is not signed");
  const auto signature = text::base64_decode(signature_base64);
  if (!signature || signature->size() != kSignatureSize) return refusal("its signature is malformed");
  // A named key can only cause a refusal. It is compared as decoded bytes, and the signature is
  // still tried against all trusted keys afterwards.
  if (key_base64) {
    const auto key = text::base64_decode(*key_base64);
    if (!key || std::find(trusted.begin(), trusted.end(), *key) == trusted.end()) {
      return refusal("it is signed with a key this application does not trust (" + *key_base64 + ")");
    }
  }
  if (signed_by_any(facts, *signature, trusted)) return Done{};
  // From here the outcome is a refusal either way; the loop only picks the reason. With facts for
  // aarch64 and a signature made for x86_64, the first round verifies and the message names both.
  for (const auto architecture : kKnownArchitectures) {
    SignedFacts other = facts;
    other.architecture = architecture;
    if (architecture != facts.architecture && signed_by_any(other, *signature, trusted)) {
      return refusal("it is built for " + other.architecture + ", this machine is " + facts.architecture);
    }
  }
  return refusal("its signature does not verify against the keys built into this application");
}

}  // namespace tessary::update
