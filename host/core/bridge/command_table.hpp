#pragma once
// The commands the bridge knows: their names, the arguments checked before they run, and where they run.
#include <functional>
#include <stop_token>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/responder.hpp"
#include "result.hpp"

namespace tessary::bridge {

enum class ArgumentKind { Text, Object };

struct ArgumentRule {
  std::string name;
  ArgumentKind kind;
};

enum class RunsOn {
  TaskPool,    // worker pool; any number under way at once
  SerialLane,  // one worker thread, one at a time in posting order, keeping the window responsive
  MainThread,  // the window shell's own services, answered from the event loop
};

// Called with the whole call message once its arguments have passed the rules. `stop` is requested when the
// host shuts down: long work (HTTP transfers, started programs) watches it and ends early.
using CommandHandler = std::function<void(const nlohmann::json& message, Responder responder, std::stop_token stop)>;

// A command body: its value or its exact error text.
using CommandBody = std::function<Result<nlohmann::json>(const nlohmann::json& message, std::stop_token stop)>;

// Takes a command's value or exact error text to its caller. Called once, from any thread.
using Answer = std::function<void(Result<nlohmann::json> result)>;

// A command body that returns once its work is under way and answers when the work ends, on whatever thread
// that is: a transfer waiting on a server holds no thread meanwhile. The message is gone once the body returns.
using DeferredCommandBody = std::function<void(const nlohmann::json& message, std::stop_token stop, Answer answer)>;

struct Command {
  std::string name;
  std::vector<ArgumentRule> arguments;
  RunsOn runs_on;
  CommandHandler handler;
};

using CommandTable = std::vector<Command>;

// Adapts a command body that returns its value or error text into a handler that answers with it.
CommandHandler answering(CommandBody body);

// Adapts a command body that answers later.
CommandHandler answering_later(DeferredCommandBody body);

// Adapts a handler with no long work to stop (the window shell's services, answered from the event loop).
CommandHandler without_stop(std::function<void(const nlohmann::json& message, Responder responder)> handler);

}  // namespace tessary::bridge
