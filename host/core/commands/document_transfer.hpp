#pragma once
// Creating new documents and uploading files to the document server's example service.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "bridge/command_table.hpp"
#include "net/http_client.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// Both answer once their request to the service has ended; the wait holds no thread.
void fetch_file(const settings::HostSettings& settings, net::HttpClient& http, const nlohmann::json& message,
                std::stop_token stop, bridge::Answer answer);
void upload_file(const settings::HostSettings& settings, net::HttpClient& http, const nlohmann::json& message,
                 std::stop_token stop, bridge::Answer answer);

}  // namespace tessary::commands
