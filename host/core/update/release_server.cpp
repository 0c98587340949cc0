/*
 * Gathers the release server's location and access token, and builds download addresses from them.
 * Settings and token are all required: the first one missing ends the lookup with its own error.
 */
#include "update/release_server.hpp"

#include "text/percent_encoding.hpp"

namespace tessary::update {

Result<ReleaseServer> release_server(const settings::HostSettings& settings, const secrets::SecretSource& secrets) {
  ReleaseServer server;
  for (auto [name, field] : {std::pair{"release_server_url", &server.base_url},
                             std::pair{"release_repo_owner", &server.owner},
                             std::pair{"release_repo_name", &server.repository}}) {
    auto value = settings.require(name);
    if (!value.ok()) return Error{value.error()};
    *field = std::move(value.value());
  }
  auto token = secrets.require("release_access_token");
  if (!token.ok()) return Error{token.error()};
  server.access_token = std::move(token.value());
  return server;
}

// File "app.dmg" of owner "o" and repository "r" gives the base followed by
// /api/v1/repos/o/r/media/app.dmg and the token as a query. The result therefore holds a secret
// and must stay out of logs and messages.
std::string media_address(const ReleaseServer& server, std::string_view file) {
  return server.base_url + "/api/v1/repos/" + server.owner + "/" + server.repository + "/media/" +
         text::percent_encode_segment(file) + "?access_token=" + server.access_token;
}

}  // namespace tessary::update
