#pragma once
// Signing a release archive: what the release steps run through tessary-sign-release and the tests call
// directly. Only the holder of a private key needs this; the application itself only verifies.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::release {

// The Ed25519 signature (64 bytes) of `message` by the private key in `private_key_pem` (PKCS#8 PEM, as
// `openssl genpkey -algorithm ed25519` writes it).
Result<std::string> sign(const std::string& private_key_pem, std::string_view message);

// The key's public half (32 bytes), the value a release key file lists in base64.
Result<std::string> public_key(const std::string& private_key_pem);

// The version file's entry linux.<architecture> for `archive`: file, sha256, size, signature and key.
Result<nlohmann::json> signed_entry(const std::string& private_key_pem, const std::string& version,
                                    const std::string& architecture, const std::filesystem::path& archive);

}  // namespace tessary::release
