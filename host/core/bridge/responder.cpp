/*
 * Turns a command's outcome into a script and posts it to the main thread for evaluation. A
 * responder and its fallbacks share one Call, whose atomic flag lets one answer through, whichever
 * thread it comes from. Resolving or rejecting moves the Call out, so the destructor then finds
 * nothing left to answer.
 */
#include "bridge/responder.hpp"

namespace tessary::bridge {

std::string answer_script(std::uint32_t callback_id, const nlohmann::json& value) {
  // Invalid UTF-8 in a program's text must not turn an answer into an exception.
  const std::string encoded = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Id 7 with the value true gives (function(f){if(typeof f==="function")f(true);})(window["_7"]);
  // and the typeof test skips a callback that is gone.
  return "(function(f){if(typeof f===\"function\")f(" + encoded + ");})(window[\"_" +
         std::to_string(callback_id) + "\"]);";
}

struct Responder::Call {
  std::string command;
  std::uint32_t success_id;
  std::uint32_t error_id;
  // Not owned: it must outlive every handle on the call, as even a destructor may post through it.
  MainThreadPoster* poster;
  ScriptEvaluator evaluate;
  std::atomic<bool> answered{false};
  std::atomic<bool> dropped_while_unwinding{false};

  // The first answer wins; later ones are dropped, so a call is never answered twice.
  void send(std::uint32_t callback_id, const nlohmann::json& value) {
    if (answered.exchange(true)) return;
    poster->post([evaluate = evaluate, script = answer_script(callback_id, value)] { evaluate(script); });
  }
  void send_unanswered() { send(error_id, "command " + command + " ended without an answer"); }
};

Responder::Responder(std::string command, std::uint32_t success_id, std::uint32_t error_id,
                     MainThreadPoster& poster, ScriptEvaluator evaluate)
    : call_(std::make_shared<Call>(std::move(command), success_id, error_id, &poster, std::move(evaluate))) {}

Responder::~Responder() {
  if (!call_) return;
  // The count is compared with the one at construction: a responder made while 1 exception was in
  // flight is being unwound only at 2 or more.
  if (std::uncaught_exceptions() > uncaught_at_start_) {
    call_->dropped_while_unwinding = true;
  } else {
    call_->send_unanswered();
  }
}

void Responder::resolve(const nlohmann::json& value) && {
  // Leaves call_ null, so a responder can be used only once.
  auto call = std::move(call_);
  call->send(call->success_id, value);
}

void Responder::reject(const std::string& error_text) && {
  auto call = std::move(call_);
  call->send(call->error_id, error_text);
}

void Responder::answer(const Result<nlohmann::json>& result) && {
  if (result.ok()) {
    std::move(*this).resolve(result.value());
  } else {
    std::move(*this).reject(result.error());
  }
}

void Responder::Fallback::reject(const std::string& error_text) const { call_->send(call_->error_id, error_text); }

void Responder::Fallback::settle_dropped() const {
  // A responder still waiting elsewhere leaves the flag false, so its call is not rejected early.
  if (call_->dropped_while_unwinding) call_->send_unanswered();
}

}  // namespace tessary::bridge
