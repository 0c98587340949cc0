#pragma once
// The scripts of the bridge, injected at document start into the interface page's top frame only.
//
// The host's message channel exists only in an isolated script world that page script cannot enter, so no
// frame and no script of the page can post to it directly or tamper with what is posted. The page's own
// world gets the entry point window.__TESSARY_IPC__.postMessage(message), which hands the message on as the
// detail of a DOM event; the isolated world listens on the same document, serialises the detail with its own
// untouched JSON, and forwards it. The page's Notification object is backed by the notification service.
#include <string_view>

namespace tessary::shell::gtk {

inline constexpr std::string_view kScriptHandlerName = "tessary";
inline constexpr std::string_view kBridgeWorldName = "tessary-bridge";

inline constexpr std::string_view kPageScript = R"JS((() => {
  const dispatch = EventTarget.prototype.dispatchEvent;
  const CallEvent = CustomEvent;
  const target = document;
  const postMessage = (message) => {
    dispatch.call(target, new CallEvent("tessary-bridge-call", { detail: message }));
  };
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

// Runs in the isolated world, where the page's globals and prototypes are not the ones seen here.
inline constexpr std::string_view kIsolatedScript = R"JS((() => {
  const channel = window.webkit.messageHandlers.tessary;
  document.addEventListener("tessary-bridge-call", (event) => {
    // A detail WebKit could not copy into this world arrives as null; the host refuses it with a log line.
    channel.postMessage(JSON.stringify(event.detail === undefined ? null : event.detail));
  });
})();)JS";

}  // namespace tessary::shell::gtk
