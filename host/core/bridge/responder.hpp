#pragma once
// The answer channel of one call: it answers exactly once, through one of the call's two callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/main_thread_poster.hpp"
#include "result.hpp"

namespace tessary::bridge {

// Evaluates an answer script in the web view the call came from. Main thread only.
using ScriptEvaluator = std::function<void(const std::string& script)>;

// The script that calls the page's "_<id>" callback with value; harmless when the page no longer has it.
std::string answer_script(std::uint32_t callback_id, const nlohmann::json& value);

class Responder {
 public:
  Responder(std::string command, std::uint32_t success_id, std::uint32_t error_id, MainThreadPoster& poster,
            ScriptEvaluator evaluate);
  Responder(Responder&&) noexcept = default;
  Responder& operator=(Responder&&) = delete;
  Responder(const Responder&) = delete;
  // A call dropped without an answer is still answered, with an error, so no promise stays pending forever.
  ~Responder();

  // Any thread; each consumes the responder.
  void resolve(const nlohmann::json& value) &&;
  void reject(const std::string& error_text) &&;
  void answer(const Result<nlohmann::json>& result) &&;

 private:
  void send(std::uint32_t callback_id, const nlohmann::json& value);

  struct Route {
    std::string command;
    std::uint32_t success_id;
    std::uint32_t error_id;
    MainThreadPoster* poster;
    ScriptEvaluator evaluate;
  };
  std::unique_ptr<Route> route_;
};

}  // namespace tessary::bridge
