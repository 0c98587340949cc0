#include "asset_scheme.hpp"

#include <libsoup/soup.h>

#include <string>

#include "app/app_config.hpp"
#include "assets/asset_origin.hpp"
#include "glib_ptr.hpp"

namespace tessary::shell::gtk {
namespace {

void answer(WebKitURISchemeRequest* request, int status, const char* reason, GBytes* body, std::string_view type) {
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body))));
  webkit_uri_scheme_response_set_status(response.get(), status, reason);
  const std::string content_type(type);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  // The engine takes ownership of the headers. Content-Type in them too, so the type travels as a header like
  // any server's; nosniff keeps the engine from guessing a different one.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", content_type.c_str());
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& store = *static_cast<const assets::AssetStore*>(data);
  std::optional<assets::Asset> asset;
  // Only the host name localhost belongs to the store.
  if (assets::is_asset_store_uri(webkit_uri_scheme_request_get_uri(request))) {
    asset = store.find(webkit_uri_scheme_request_get_path(request));
  }

  if (!asset) {
    const GBytesPtr empty(g_bytes_new_static("", 0));
    answer(request, 404, "Not Found", empty.get(), "text/plain");
    return;
  }
  auto* bytes = new std::string(std::move(asset->bytes));
  const GBytesPtr body(g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); }, bytes));
  answer(request, 200, "OK", body.get(), asset->content_type);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const assets::AssetStore& store) {
  const std::string scheme(app::kAssetScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, const_cast<assets::AssetStore*>(&store),
                                         nullptr);
  // Secure: the page is a secure context (crypto, storage); CORS-enabled: module scripts load from it.
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tessary::shell::gtk
