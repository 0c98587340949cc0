#include "bridge/responder.hpp"

namespace tessary::bridge {

std::string answer_script(std::uint32_t callback_id, const nlohmann::json& value) {
  // Invalid UTF-8 in a program's text must not turn an answer into an exception.
  const std::string encoded = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "(function(f){if(typeof f===\"function\")f(" + encoded + ");})(window[\"_" +
         std::to_string(callback_id) + "\"]);";
}

Responder::Responder(std::string command, std::uint32_t success_id, std::uint32_t error_id,
                     MainThreadPoster& poster, ScriptEvaluator evaluate)
    : route_(std::make_unique<Route>(Route{std::move(command), success_id, error_id, &poster, std::move(evaluate)})) {}

Responder::~Responder() {
  if (route_) send(route_->error_id, "command " + route_->command + " ended without an answer");
}

void Responder::resolve(const nlohmann::json& value) && { send(route_->success_id, value); }

void Responder::reject(const std::string& error_text) && { send(route_->error_id, error_text); }

void Responder::answer(const Result<nlohmann::json>& result) && {
  if (result.ok()) {
    std::move(*this).resolve(result.value());
  } else {
    std::move(*this).reject(result.error());
  }
}

void Responder::send(std::uint32_t callback_id, const nlohmann::json& value) {
  auto route = std::move(route_);
  route->poster->post([evaluate = std::move(route->evaluate), script = answer_script(callback_id, value)] {
    evaluate(script);
  });
}

}  // namespace tessary::bridge
