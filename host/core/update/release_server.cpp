#include "update/release_server.hpp"

#include <cctype>

namespace tessary::update {
namespace {

std::string percent_encoded(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : segment) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded.push_back(c);
    } else {
      encoded += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
    }
  }
  return encoded;
}

}  // namespace

Result<ReleaseServer> release_server(const settings::HostSettings& settings) {
  ReleaseServer server;
  for (auto [name, field] : {std::pair{"release_server_url", &server.base_url},
                             std::pair{"release_repo_owner", &server.owner},
                             std::pair{"release_repo_name", &server.repository},
                             std::pair{"release_access_token", &server.access_token}}) {
    auto value = settings.require_unlogged(name);
    if (!value.ok()) return Error{value.error()};
    *field = std::move(value.value());
  }
  return server;
}

std::string media_address(const ReleaseServer& server, std::string_view file) {
  return server.base_url + "/api/v1/repos/" + server.owner + "/" + server.repository + "/media/" +
         percent_encoded(file) + "?access_token=" + server.access_token;
}

}  // namespace tessary::update
