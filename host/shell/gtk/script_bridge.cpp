#include "script_bridge.hpp"

#include <jsc/jsc.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/app_config.hpp"
#include "assets/asset_origin.hpp"
#include "bridge_script.hpp"
#include "glib_ptr.hpp"

namespace tessary::shell::gtk {
namespace {

using WeakView = std::shared_ptr<const GObjectWeakPtr<WebKitWebView>>;

struct BridgeLink {
  WebKitWebView* view;
  // What answers hold: they are dropped on worker threads too, also after the window is gone.
  WeakView answer_view;
  bridge::Dispatcher* dispatcher;
};

// world: a script world's name, or nullptr for the page's own world. Nothing runs once the view is gone.
void evaluate_in(const WeakView& view, const std::string& script, const char* world) {
  const GObjectPtr<WebKitWebView> alive = view->lock();
  if (!alive.get()) return;
  webkit_web_view_evaluate_javascript(alive.get(), script.c_str(), -1, world, nullptr, nullptr, nullptr, nullptr);
}

void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* link = static_cast<BridgeLink*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // The isolated world posts JSON text; anything else is refused by the dispatcher as unreadable.
  std::string message;
  if (jsc_value_is_string(value)) {
    message = GCharPtr(jsc_value_to_string(value)).get();
  }
  link->dispatcher->dispatch(message, on_interface_page(link->view), [view = link->answer_view](const std::string& script) {
    evaluate_in(view, script, nullptr);
  });
}

// world: the isolated world's name, or nullptr for the page's own world.
void add_top_frame_script(WebKitUserContentManager* manager, std::string_view source, const char* world) {
  const std::string text(source);
  const std::string origin = std::string(app::kAssetOrigin) + "/*";
  const gchar* allow[] = {origin.c_str(), nullptr};
  const Owned<WebKitUserScript, webkit_user_script_unref> script(
      world ? webkit_user_script_new_for_world(text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, allow, nullptr)
            : webkit_user_script_new(text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr));
  webkit_user_content_manager_add_script(manager, script.get());
}

}  // namespace

bridge::ScriptEvaluator isolated_world_evaluator(WebKitWebView* view) {
  return [view = std::make_shared<const GObjectWeakPtr<WebKitWebView>>(view)](const std::string& script) {
    const GObjectPtr<WebKitWebView> alive = view->lock();
    if (!alive.get() || !on_interface_page(alive.get())) return;
    evaluate_in(view, script, std::string(kBridgeWorldName).c_str());
  };
}

bridge::Command page_event_probe_command(const bridge::PageEvents& events) {
  return {"shell:test_page_event",
          {{"name", bridge::ArgumentKind::Text}},
          bridge::RunsOn::MainThread,
          bridge::without_stop([&events](const nlohmann::json& message, bridge::Responder responder) {
            events.emit(message["name"].get<std::string>(), message.value("detail", nlohmann::json()));
            std::move(responder).resolve(nullptr);
          })};
}

bool on_interface_page(WebKitWebView* view) {
  const gchar* uri = webkit_web_view_get_uri(view);
  return uri != nullptr && assets::is_asset_store_uri(uri);
}

void install_script_bridge(WebKitUserContentManager* manager, WebKitWebView* view, bridge::Dispatcher& dispatcher) {
  const std::string world(kBridgeWorldName);
  // The isolated world's listener goes first, so it is in place before the page can post.
  add_top_frame_script(manager, kIsolatedScript, world.c_str());
  add_top_frame_script(manager, kPageScript, nullptr);

  const std::string handler(kScriptHandlerName);
  webkit_user_content_manager_register_script_message_handler_in_world(manager, handler.c_str(), world.c_str());
  const std::string signal = "script-message-received::" + handler;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message), new BridgeLink{view, std::make_shared<const GObjectWeakPtr<WebKitWebView>>(view), &dispatcher},
                        [](gpointer data, GClosure*) { delete static_cast<BridgeLink*>(data); },
                        GConnectFlags(0));
}

}  // namespace tessary::shell::gtk
