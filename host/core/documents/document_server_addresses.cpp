/*
 * Forms each address by joining text: the slashes that end the base are stripped, then a fixed
 * path is appended. The base is not checked, so an empty one leaves the path alone. Only the
 * extension is percent-encoded here.
 */
#include "documents/document_server_addresses.hpp"

#include "text/percent_encoding.hpp"

namespace tessary::documents {
namespace {

// A base written with a trailing slash still gives one slash before "example".
std::string_view without_trailing_slash(std::string_view base) {
  while (base.ends_with('/')) base.remove_suffix(1);
  // Still a view into the caller's text; each builder copies it into a new string before
  // appending.
  return base;
}

}  // namespace

Result<DocumentServer> document_server(const settings::HostSettings& settings) {
  auto base_url = settings.require("document_server_url");
  if (!base_url.ok()) return Error{base_url.error()};
  return DocumentServer{std::move(base_url.value())};
}

std::string new_document_address(std::string_view base, std::string_view extension) {
  return std::string(without_trailing_slash(base)) + "/example/editor?fileExt=" + text::percent_encode_query(extension);
}

std::string upload_address(std::string_view base) {
  return std::string(without_trailing_slash(base)) + "/example/upload";
}

std::string health_address(std::string_view base) {
  return std::string(without_trailing_slash(base)) + "/healthcheck";
}

std::string editor_address_prefix(std::string_view base) {
  return std::string(without_trailing_slash(base)) + "/example/editor?fileName=";
}

}  // namespace tessary::documents
