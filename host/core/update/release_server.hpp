#pragma once
// Where the releases live: the repository's file API on the release server, read with an access token.
#include <string>
#include <string_view>

#include "result.hpp"
#include "secrets/secret_source.hpp"
#include "settings/host_settings.hpp"

namespace tessary::update {

struct ReleaseServer {
  std::string base_url;  // scheme and host, no trailing slash
  std::string owner;
  std::string repository;
  std::string access_token;  // secret: only ever inside an address handed to the HTTP client or curl's config
};

// The four release settings, or an error naming the first one missing; logs nothing, as the update commands
// do not. The access token comes from `secrets`, which may wait for the keyring: any thread but the main thread.
Result<ReleaseServer> release_server(const settings::HostSettings& settings, const secrets::SecretSource& secrets);

// {base}/api/v1/repos/{owner}/{repository}/media/{file}?access_token={token}. `file` is percent-encoded, as it
// may come from the version file.
std::string media_address(const ReleaseServer& server, std::string_view file);

}  // namespace tessary::update
