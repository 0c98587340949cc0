#pragma once
// SHA-256 digests computed in-process, so no outside program decides whether a download is trusted.
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::digest {

// The digest of the bytes as 64 lower-case hexadecimal digits. Any thread.
std::string sha256_hex(std::string_view bytes);

// The digest of a file's bytes as 64 lower-case hexadecimal digits, or "<system's text>" when the file cannot
// be read, or kDigestStopped once `stop` is requested: a large file takes seconds. Any thread.
Result<std::string> sha256_of_file(const std::filesystem::path& path, std::stop_token stop = {});

inline constexpr char kDigestStopped[] = "the digest was stopped";

// Compares two digests written as hexadecimal text, ignoring letter case.
bool same_digest(std::string_view a, std::string_view b);

}  // namespace tessary::digest
