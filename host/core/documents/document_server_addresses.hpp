#pragma once
// The document server as the host settings name it, and its example service's addresses, formed from the
// server's base address.
#include <string>
#include <string_view>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::documents {

struct DocumentServer {
  std::string base_url;  // the setting document_server_url; "http://localhost" by default
};

// The document server's setting, or an error naming it when it is not set; logs nothing. Any thread.
Result<DocumentServer> document_server(const settings::HostSettings& settings);

// The page that creates a new empty document; `extension` is appended as given, with the characters a query
// cannot hold percent-encoded.
std::string new_document_address(std::string_view base, std::string_view extension);

std::string upload_address(std::string_view base);

// Answers successfully once the document server is ready to serve documents.
std::string health_address(std::string_view base);

// A stored file's name appended to it, as is, gives its editor page.
std::string editor_address_prefix(std::string_view base);

}  // namespace tessary::documents
