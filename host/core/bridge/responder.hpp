#pragma once
// The answer channel of one call: it answers exactly once, through one of the call's two callbacks.
#include <atomic>
#include <cstdint>
#include <exception>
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
  Responder(Responder&& other) noexcept : call_(std::move(other.call_)) {}
  Responder& operator=(Responder&&) = delete;
  Responder(const Responder&) = delete;
  // A call dropped without an answer is still answered, with an error, so no promise stays pending forever.
  // Dropped while an exception unwinds, it leaves the answer to the guard that catches the exception, which
  // knows what went wrong.
  ~Responder();

  // Any thread; each consumes the responder.
  void resolve(const nlohmann::json& value) &&;
  void reject(const std::string& error_text) &&;
  void answer(const Result<nlohmann::json>& result) &&;

  struct Call;

  // A second handle on the same call for the guard around a handler: it answers only what nobody answered.
  class Fallback {
   public:
    explicit Fallback(std::shared_ptr<Call> call) : call_(std::move(call)) {}
    // Any thread. Rejects with error_text unless the call is answered already.
    void reject(const std::string& error_text) const;
    // Any thread. Answers "ended without an answer" if the call's responder was dropped during unwinding
    // that the handler itself caught.
    void settle_dropped() const;

   private:
    std::shared_ptr<Call> call_;
  };
  Fallback fallback() const { return Fallback(call_); }

 private:
  std::shared_ptr<Call> call_;
  // Exceptions in flight when this responder came to be: more at destruction means it is being unwound.
  int uncaught_at_start_ = std::uncaught_exceptions();
};

}  // namespace tessary::bridge
