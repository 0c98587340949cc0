#pragma once
// Host-to-page events: a name and a JSON detail, delivered to the interface page's top frame only, through
// the bridge's isolated script world, beside the command answers. Commands report progress with them; the
// window shell connects the delivery once its web view exists.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bridge/main_thread_poster.hpp"
#include "bridge/responder.hpp"

namespace tessary::bridge {

// The DOM event the page listens for; its detail is the JSON text {"name": …, "detail": …}.
inline constexpr std::string_view kPageEventType = "tessary-host-event";

// The script, run in the isolated world, that dispatches one event on the page's document.
std::string page_event_script(std::string_view name, const nlohmann::json& detail);

class PageEvents {
 public:
  // Any thread. An event emitted while no page is connected is dropped: it reports a moment nobody can see.
  void emit(std::string_view name, const nlohmann::json& detail) const;

  // Main thread. evaluate runs a script in the isolated world of the interface page's top frame; the poster
  // brings each event to the main thread. Both must stay valid until disconnect().
  void connect(MainThreadPoster& poster, ScriptEvaluator evaluate);
  void disconnect();

 private:
  mutable std::mutex mutex_;
  MainThreadPoster* poster_ = nullptr;
  ScriptEvaluator evaluate_;
};

}  // namespace tessary::bridge
