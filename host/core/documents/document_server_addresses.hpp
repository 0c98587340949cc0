#pragma once
// The example service's addresses, formed from the document server's base address (the host setting
// document_server_url; "http://localhost" by default).
#include <string>
#include <string_view>

namespace tessary::documents {

// The page that creates a new empty document; `extension` is appended as given, with the characters a query
// cannot hold percent-encoded.
std::string new_document_address(std::string_view base, std::string_view extension);

std::string upload_address(std::string_view base);

// A stored file's name appended to it, as is, gives its editor page.
std::string editor_address_prefix(std::string_view base);

}  // namespace tessary::documents
