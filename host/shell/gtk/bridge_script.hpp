#pragma once
// The script injected at document start into the interface page's top frame. It installs the bridge's one
// entry point, window.__TESSARY_IPC__.postMessage(message), which wraps each call message with the launch
// token, and the page's Notification object backed by the shell's notification service. The token lives
// only in this closure: embedded frames get neither the script nor the token.
#include <string_view>

namespace tessary::shell::gtk {

inline constexpr std::string_view kScriptHandlerName = "tessary";
inline constexpr std::string_view kTokenPlaceholder = "@TOKEN@";

inline constexpr std::string_view kBridgeScript = R"JS((() => {
  const channel = window.webkit.messageHandlers.tessary;
  const stringify = JSON.stringify;
  const token = "@TOKEN@";
  const postMessage = (message) => channel.postMessage(stringify({ token, message }));
  Object.defineProperty(window, "__TESSARY_IPC__", {
    value: Object.freeze({ postMessage }),
    writable: false,
    configurable: false,
  });

  const callbackIds = () => Array.from(crypto.getRandomValues(new Uint32Array(2)));
  class Notification extends EventTarget {
    static get permission() { return "granted"; }
    static requestPermission(callback) {
      if (typeof callback === "function") callback("granted");
      return Promise.resolve("granted");
    }
    constructor(title, options = {}) {
      super();
      this.title = String(title);
      this.body = options.body === undefined ? "" : String(options.body);
      const [callback, error] = callbackIds();
      postMessage({ cmd: "shell:notification_notify", callback, error, title: this.title, body: this.body });
    }
    close() {}
  }
  Object.defineProperty(window, "Notification", { value: Notification, writable: true, configurable: true });
})();)JS";

}  // namespace tessary::shell::gtk
