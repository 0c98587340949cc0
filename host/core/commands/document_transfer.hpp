#pragma once
// Creating new documents and uploading files to the document server's example service.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "bridge/command_table.hpp"
#include "documents/document_server_addresses.hpp"
#include "net/http_client.hpp"

namespace tessary::commands {

// Both answer once their request to the service has ended; the wait holds no thread. Without a document
// server setting they answer (and log) the error naming it, once they need the server.
void fetch_file(const Result<documents::DocumentServer>& server, net::HttpClient& http,
                const nlohmann::json& message, std::stop_token stop, bridge::Answer answer);
void upload_file(const Result<documents::DocumentServer>& server, net::HttpClient& http,
                 const nlohmann::json& message, std::stop_token stop, bridge::Answer answer);

}  // namespace tessary::commands
