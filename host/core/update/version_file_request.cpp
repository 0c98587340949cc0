/*
 * Builds the request for info.json, sends it and turns the outcome into parsed JSON or one error
 * text. fetch_version_file joins the two halves, which can also be used separately around another
 * way of sending.
 */
#include "update/version_file.hpp"

// The request and its outcome sit apart from the parsing, which needs no client (and is fuzzed without one).
#include "net/http_client.hpp"

namespace tessary::update {

net::Request version_file_request(const ReleaseServer& server) {
  return {.url = media_address(server, "info.json"), .response_body = net::MemoryBody{kVersionFileSizeLimit}};
}

Result<nlohmann::json> fetch_version_file(const ReleaseServer& server, std::stop_token stop) {
  return read_version_file(net::send(version_file_request(server), std::move(stop)));
}

// The checks run from transport to status to body, so a 404 page is reported by its status and
// never parsed.
Result<nlohmann::json> read_version_file(const Result<net::Response>& sent) {
  if (!sent.ok()) return Error{"Failed to send request: " + sent.error()};
  const auto& response = sent.value();
  if (!response.success()) return Error{"Request failed with status: " + response.status_text()};
  // Tested before parsing, so an oversized body is reported with the limit, 1048576 bytes, and not
  // as a JSON mistake.
  if (response.body_over_cap) {
    return Error{"Failed to parse response JSON: the version file is larger than " +
                 std::to_string(kVersionFileSizeLimit) + " bytes"};
  }
  if (response.body_error) return Error{"Failed to parse response JSON: " + *response.body_error};
  return parse_version_file(response.body);
}

}  // namespace tessary::update
