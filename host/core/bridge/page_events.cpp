#include "bridge/page_events.hpp"

namespace tessary::bridge {

std::string page_event_script(std::string_view name, const nlohmann::json& detail) {
  const nlohmann::json event = {{"name", name}, {"detail", detail}};
  // The detail crosses from the isolated world to the page's as text: a string is the one value every world
  // reads alike. Invalid UTF-8 in a program's output must not turn an event into an exception.
  const nlohmann::json text = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const nlohmann::json type = std::string(kPageEventType);
  return "document.dispatchEvent(new CustomEvent(" + type.dump() + ",{detail:" + text.dump() + "}));";
}

void PageEvents::emit(std::string_view name, const nlohmann::json& detail) const {
  std::string script = page_event_script(name, detail);
  const std::lock_guard lock(mutex_);
  if (poster_ == nullptr) return;
  poster_->post([evaluate = evaluate_, script = std::move(script)] { evaluate(script); });
}

void PageEvents::connect(MainThreadPoster& poster, ScriptEvaluator evaluate) {
  const std::lock_guard lock(mutex_);
  poster_ = &poster;
  evaluate_ = std::move(evaluate);
}

void PageEvents::disconnect() {
  const std::lock_guard lock(mutex_);
  poster_ = nullptr;
  evaluate_ = nullptr;
}

}  // namespace tessary::bridge
