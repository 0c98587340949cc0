#include "bridge/dispatcher.hpp"

#include <limits>
#include <optional>

#include "bridge/call_ids.hpp"
#include "bridge/call_message.hpp"
#include "log/log_file.hpp"

namespace tessary::bridge {
namespace {

// Task commands wait on the network or on programs, not on the processor, so the pool is wider than the cores.
constexpr std::size_t kTaskThreads = 32;

std::optional<std::uint32_t> callback_id(const nlohmann::json& message, const char* member) {
  const auto found = message.find(member);
  if (found == message.end() || !found->is_number_unsigned() ||
      found->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return found->get<std::uint32_t>();
}

bool fits(const nlohmann::json& value, ArgumentKind kind) {
  return kind == ArgumentKind::Text ? value.is_string() : value.is_object();
}

std::string argument_error(const std::string& command, const ArgumentRule& rule) {
  return "command " + command + " needs the " + (rule.kind == ArgumentKind::Text ? "text" : "object") +
         " argument " + rule.name;
}

// Whatever a handler throws (a JSON type error, a regex or filesystem error) becomes its call's error answer
// and a log line; nothing unwinds into a worker's loop or a GLib callback.
void run_guarded(const Command& command, const nlohmann::json& message, Responder responder, std::stop_token stop) {
  const auto fallback = responder.fallback();
  const auto fail = [&](const std::string& what) {
    log::log_to_file("Command " + command.name + " failed: " + what);
    fallback.reject(what);
  };
  try {
    command.handler(message, std::move(responder), std::move(stop));
    fallback.settle_dropped();
  } catch (const std::exception& error) {
    fail(error.what());
  } catch (...) {
    fail("unknown error");
  }
}

// Answers of command `name` go to the page that called while it lives; to an ended one, nowhere.
ScriptEvaluator to_calling_page(std::shared_ptr<const std::atomic<bool>> ended, const std::string& name,
                                const ScriptEvaluator& evaluate) {
  return [ended = std::move(ended), name, evaluate](const std::string& script) {
    if (*ended) {
      log::log_to_file("Dropped the answer of command " + name + ": the page that called it has ended");
      return;
    }
    evaluate(script);
  };
}

}  // namespace

CommandHandler answering(CommandBody body) {
  return [body = std::move(body)](const nlohmann::json& message, Responder responder, std::stop_token stop) {
    std::move(responder).answer(body(message, std::move(stop)));
  };
}

CommandHandler answering_later(DeferredCommandBody body) {
  return [body = std::move(body)](const nlohmann::json& message, Responder responder, std::stop_token stop) {
    // shared_ptr: std::function needs a copyable callable, the responder is move-only.
    auto pending = std::make_shared<Responder>(std::move(responder));
    body(message, std::move(stop), [pending](Result<nlohmann::json> result) { std::move(*pending).answer(result); });
  };
}

CommandHandler without_stop(std::function<void(const nlohmann::json& message, Responder responder)> handler) {
  return [handler = std::move(handler)](const nlohmann::json& message, Responder responder, std::stop_token) {
    handler(message, std::move(responder));
  };
}

Dispatcher::Dispatcher(CommandTable table, MainThreadPoster& poster)
    : table_(std::make_shared<const CommandTable>(std::move(table))),
      poster_(poster),
      serial_lane_(1),
      task_pool_(kTaskThreads) {}

Dispatcher::~Dispatcher() { shut_down(std::chrono::milliseconds(0)); }

bool Dispatcher::shut_down(std::chrono::milliseconds limit) {
  shutdown_.request_stop();
  // One deadline for both queues: the limit bounds the whole shutdown.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const bool serial_ended = serial_lane_.shut_down(deadline);
  const bool tasks_ended = task_pool_.shut_down(deadline);
  return serial_ended && tasks_ended;
}

void Dispatcher::page_ended() {
  page_ended_->store(true);
  page_ended_ = std::make_shared<std::atomic<bool>>(false);
}

const Command* Dispatcher::find(const std::string& name) const {
  for (const auto& command : *table_) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

void Dispatcher::dispatch(std::string_view message_text, bool from_interface_page, const ScriptEvaluator& evaluate) {
  if (!from_interface_page) {
    refusals_.write("Refused a command call while the view is not on the interface page");
    return;
  }
  auto read = read_call_message(message_text);
  if (const auto* refusal = std::get_if<text::JsonRefusal>(&read)) {
    if (!refusal->too_deep) return refusals_.write("Refused a command call that is not valid JSON");
    refusals_.write("Refused a command call " + refusal->description);
    // The page's call would never settle otherwise. As for any refusal, only an error callback hears it.
    const auto ids = scan_call_ids(message_text);
    if (ids.error) {
      Responder(ids.command, *ids.error, *ids.error, poster_, evaluate)
          .reject("command " + ids.command + " was refused: its message is " + refusal->description);
    }
    return;
  }
  // Shared, never copied, with a job that runs the command later.
  const auto shared_message = std::make_shared<const nlohmann::json>(std::get<nlohmann::json>(std::move(read)));
  const nlohmann::json& message = *shared_message;
  if (!message.is_object()) {
    refusals_.write("Refused a command call whose message is not an object");
    return;
  }

  std::string name;
  if (const auto cmd = message.find("cmd"); cmd != message.end()) {
    name = cmd->is_string() ? cmd->get<std::string>() : cmd->dump();
  }
  const auto success_id = callback_id(message, "callback");
  const auto error_id = callback_id(message, "error");
  if (!success_id && !error_id) {
    refusals_.write("Refused a call of command " + name + " without callback identifiers");
    return;
  }
  if (!success_id || !error_id) {
    const std::string error = "command " + name +
                              " needs two callback identifiers, \"callback\" and \"error\" (unsigned 32-bit integers)";
    refusals_.write(error);
    // An error callback alone still hears why the call did not run. A success callback never carries a
    // refusal: the page would take the text for the command's value.
    if (error_id) Responder(name, *error_id, *error_id, poster_, evaluate).reject(error);
    return;
  }

  Responder responder(name, *success_id, *error_id, poster_, to_calling_page(page_ended_, name, evaluate));
  const Command* command = find(name);
  if (command == nullptr) {
    std::move(responder).reject("command " + name + " not found");
    return;
  }
  for (const auto& rule : command->arguments) {
    if (const auto found = message.find(rule.name); found == message.end() || !fits(*found, rule.kind)) {
      std::move(responder).reject(argument_error(name, rule));
      return;
    }
  }

  switch (command->runs_on) {
    case RunsOn::MainThread:
      run_guarded(*command, message, std::move(responder), shutdown_.get_token());
      break;
    case RunsOn::SerialLane:
    case RunsOn::TaskPool: {
      auto& queue = command->runs_on == RunsOn::SerialLane ? serial_lane_ : task_pool_;
      // shared_ptr: std::function needs a copyable job, the responder is move-only.
      auto pending = std::make_shared<Responder>(std::move(responder));
      queue.post([table = table_, command, shared_message, pending, stop = shutdown_.get_token()] {
        run_guarded(*command, *shared_message, std::move(*pending), stop);
      });
      break;
    }
  }
}

}  // namespace tessary::bridge
