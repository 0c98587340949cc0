#include "script_bridge.hpp"

#include <jsc/jsc.h>

#include "app/app_config.hpp"
#include "assets/asset_origin.hpp"
#include "bridge_script.hpp"
#include "gobject_ptr.hpp"

namespace tessary::shell::gtk {
namespace {

struct BridgeLink {
  WebKitWebView* view;
  bridge::Dispatcher* dispatcher;
};

void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* link = static_cast<BridgeLink*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // The page posts text; anything else cannot carry a token and is refused by the dispatcher.
  std::string envelope;
  if (jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    envelope = text;
    g_free(text);
  }
  GObjectPtr<WebKitWebView> view(WEBKIT_WEB_VIEW(g_object_ref(link->view)));
  link->dispatcher->dispatch(envelope, on_interface_page(link->view), [view](const std::string& script) {
    webkit_web_view_evaluate_javascript(view.get(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  });
}

}  // namespace

bool on_interface_page(WebKitWebView* view) {
  const gchar* uri = webkit_web_view_get_uri(view);
  return uri != nullptr && assets::is_asset_store_uri(uri);
}

void install_script_bridge(WebKitUserContentManager* manager, WebKitWebView* view, bridge::Dispatcher& dispatcher,
                           const std::string& token) {
  std::string source(kBridgeScript);
  source.replace(source.find(kTokenPlaceholder), kTokenPlaceholder.size(), token);
  const std::string origin = std::string(app::kAssetOrigin) + "/*";
  const gchar* allow[] = {origin.c_str(), nullptr};
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);

  const std::string handler(kScriptHandlerName);
  webkit_user_content_manager_register_script_message_handler(manager, handler.c_str());
  const std::string signal = "script-message-received::" + handler;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message), new BridgeLink{view, &dispatcher},
                        [](gpointer data, GClosure*) { delete static_cast<BridgeLink*>(data); },
                        GConnectFlags(0));
}

}  // namespace tessary::shell::gtk
