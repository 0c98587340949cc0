#pragma once
// Signed releases: the release's author signs one canonical text naming what a release archive is, with an
// Ed25519 key whose public half is built into the application. An archive is trusted only when that text,
// rebuilt from the version file and checked against the download, carries a signature from a built-in key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace tessary::update {

// What a signature vouches for. Everything an attacker could swap (another build, another version, another
// machine, another length) is in it.
struct SignedFacts {
  std::string version;
  std::string architecture;
  std::string sha256;  // 64 hexadecimal digits
  std::uint64_t size = 0;
};

// The text that is signed: "application: Tessary-App", then version, architecture, the digest in lower case
// and the size in decimal, one "name: value" line each, every line ending in a line break.
std::string canonical_release_text(const SignedFacts& facts);

// Whether `signature` (64 bytes) is the Ed25519 signature of `message` by `public_key` (32 bytes). Wrong
// lengths do not verify.
bool ed25519_verifies(std::string_view public_key, std::string_view message, std::string_view signature);

// The public keys built into this executable, as 32 bytes each.
std::vector<std::string> built_in_release_keys();

// Whether the built-in keys include the development key, which signs the tests' releases: such a build must
// never reach users, so it says so once in its log at start and in its About dialog, in these words.
bool trusts_development_key();
inline constexpr std::string_view kDevelopmentBuildNote =
    "development build: accepts updates signed with the development key";

// Every refusal begins with this, so the user reads at once that nothing was installed.
inline constexpr std::string_view kRefusal = "The update was refused: ";
inline Error refusal(const std::string& reason) { return Error{std::string(kRefusal) + reason}; }

// Success when `signature_base64` signs `facts` with one of `trusted` (raw keys). `key_base64`, when the
// version file names the signing key, lets an untrusted key be told from a bad signature. Refusals:
// not signed, a malformed signature, a key that is not trusted, a signature that verifies for another
// architecture (named), a signature that does not verify.
Status check_release_signature(const SignedFacts& facts, const std::string& signature_base64,
                               const std::optional<std::string>& key_base64, const std::vector<std::string>& trusted);

}  // namespace tessary::update
