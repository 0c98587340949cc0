#pragma once
// The release server's version file (info.json): the newest version, the disk image's digest and, per machine
// architecture, the Linux archive with its digest.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "net/http_client.hpp"
#include "result.hpp"
#include "update/release_server.hpp"

namespace tessary::update {

// A larger version file is not one the release server would send.
inline constexpr std::size_t kVersionFileSizeLimit = 1u << 20;

// The GET of info.json from the release server.
net::Request version_file_request(const ReleaseServer& server);

// The version file from the outcome of that request. Errors: "Failed to send request: " and the client's
// text, "Request failed with status: " and e.g. "404 Not Found", or "Failed to parse response JSON: " and why.
Result<nlohmann::json> read_version_file(const Result<net::Response>& sent);

// Sends the request and waits for the version file. A request that gets no answer waits until `stop`.
// Any thread.
Result<nlohmann::json> fetch_version_file(const ReleaseServer& server, std::stop_token stop);

// Parses a response body: one JSON value, white space allowed after it. The error is
// "Failed to parse response JSON: " and the reader's description.
Result<nlohmann::json> parse_version_file(std::string_view body);

// The text of member "version", exactly as stored, or "Version key not found in the JSON.".
Result<std::string> latest_version(const nlohmann::json& version_file);

// Member "sha256": the disk image's digest.
Result<std::string> disk_image_digest(const nlohmann::json& version_file);

struct ImageSignature {
  std::uint64_t size;
  std::string signature;  // base64
  std::optional<std::string> key;
};

// Members "signature", "size" and optionally "key" at the top level, which sign the disk image: nothing when
// the file has no signature, an error when it has one without a size.
Result<std::optional<ImageSignature>> disk_image_signature(const nlohmann::json& version_file);

struct LinuxBuild {
  std::string file;  // a plain file name on the release server
  std::string sha256;
  std::optional<std::uint64_t> size = {};  // the archive's length in bytes, when given as a whole number
  std::string signature = {};          // base64; empty when the entry has none
  std::optional<std::string> key = {};  // base64 of the signing key's public half, when named
};

// Member linux.<arch>; nothing when the release has no build for that architecture, an error when the entry
// is malformed or names anything but a plain file. A missing size or signature is left for the installer to
// refuse, with the reason.
Result<std::optional<LinuxBuild>> linux_build(const nlohmann::json& version_file, std::string_view arch);

}  // namespace tessary::update
