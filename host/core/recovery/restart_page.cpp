/*
 * Builds the restart page as one HTML string with its style inline. The product name, the reason
 * and the entry address pass through escaped() before they are joined in, while the style and the
 * fixed markup go in as they are.
 */
#include "recovery/restart_page.hpp"

#include "app/app_config.hpp"

namespace tessary::recovery {
namespace {

// For text and for attribute values in double quotes alike.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass into a separate string, so the ampersand that begins a written entity is not escaped
  // again. Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Colours and sizes of the interface's own plain screens: dark text on white, one accent for the button.
constexpr std::string_view kStyle =
    "html,body{height:100%;margin:0}"
    "body{display:flex;align-items:center;justify-content:center;background:#fff;color:#1b1b1f;"
    "font:18px/1.5 system-ui,-apple-system,\"Segoe UI\",Cantarell,\"Noto Sans\",sans-serif}"
    "main{max-width:34em;padding:2em}"
    "h1{font-size:1.6em;margin:0 0 .6em}"
    "p{margin:0 0 1em}"
    "button{font:inherit;font-weight:600;margin-top:.6em;padding:.5em 1.6em;border:0;border-radius:6px;"
    "background:#0b6fc0;color:#fff;cursor:pointer}"
    "button:hover{background:#095a9c}"
    "button:focus-visible{outline:3px solid #1b1b1f;outline-offset:3px}";

}  // namespace

// The full stop after the reason is added here, so `reason` comes without one. The button submits
// a GET form without fields, which replaces any query in entry_uri, so the address cannot carry
// parameters there.
std::string restart_page_html(std::string_view reason, std::string_view entry_uri) {
  const std::string product = escaped(app::kProductName);
  return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + product +
         " stopped</title><style>" + std::string(kStyle) +
         "</style></head><body><main><h1>The interface stopped</h1>"
         "<p>The interface of " + product +
         " stopped unexpectedly twice within a minute, so it was not restarted by itself.</p>"
         "<p>Reason: " + escaped(reason) +
         ".</p><p>Your windows and settings are kept. Restart the interface to go on working.</p>"
         "<form method=\"get\" action=\"" + escaped(entry_uri) +
         "\"><button type=\"submit\" autofocus>Restart</button></form></main></body></html>";
}

}  // namespace tessary::recovery
