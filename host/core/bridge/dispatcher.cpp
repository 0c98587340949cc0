#include "bridge/dispatcher.hpp"

#include <sys/random.h>

#include <array>
#include <cstdio>
#include <limits>

#include "log/log_file.hpp"

namespace tessary::bridge {
namespace {

// Task commands wait on the network or on programs, not on the processor, so the pool is wider than the cores.
constexpr std::size_t kTaskThreads = 32;

bool same_token(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

bool is_callback_id(const nlohmann::json& value) {
  return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
}

bool fits(const nlohmann::json& value, ArgumentKind kind) {
  return kind == ArgumentKind::Text ? value.is_string() : value.is_object();
}

std::string argument_error(const std::string& command, const ArgumentRule& rule) {
  return "command " + command + " needs the " + (rule.kind == ArgumentKind::Text ? "text" : "object") +
         " argument " + rule.name;
}

}  // namespace

std::string generate_launch_token() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  std::string token;
  for (const unsigned char byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    token += pair;
  }
  return token;
}

CommandHandler answering(CommandBody body) {
  return [body = std::move(body)](const nlohmann::json& message, Responder responder, std::stop_token stop) {
    std::move(responder).answer(body(message, std::move(stop)));
  };
}

CommandHandler without_stop(std::function<void(const nlohmann::json& message, Responder responder)> handler) {
  return [handler = std::move(handler)](const nlohmann::json& message, Responder responder, std::stop_token) {
    handler(message, std::move(responder));
  };
}

Dispatcher::Dispatcher(CommandTable table, std::string launch_token, MainThreadPoster& poster)
    : table_(std::move(table)),
      launch_token_(std::move(launch_token)),
      poster_(poster),
      serial_lane_(std::make_unique<WorkQueue>(1)),
      task_pool_(std::make_unique<WorkQueue>(kTaskThreads)) {}

const Command* Dispatcher::find(const std::string& name) const {
  for (const auto& command : table_) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

void Dispatcher::dispatch(std::string_view envelope_text, bool from_interface_page, const ScriptEvaluator& evaluate) {
  const auto envelope = nlohmann::json::parse(envelope_text, nullptr, false);
  const bool has_token = envelope.is_object() && envelope.contains("token") && envelope["token"].is_string();
  if (!has_token || !same_token(envelope["token"].get_ref<const std::string&>(), launch_token_)) {
    log::log_to_file("Refused a command call without the bridge token");
    return;
  }
  if (!from_interface_page) {
    log::log_to_file("Refused a command call while the view is not on the interface page");
    return;
  }
  const auto& message = envelope.contains("message") ? envelope["message"] : nlohmann::json();
  if (!message.is_object() || !message.contains("callback") || !message.contains("error") ||
      !is_callback_id(message["callback"]) || !is_callback_id(message["error"])) {
    log::log_to_file("Ignored a command call without callback identifiers");
    return;
  }

  std::string name;
  if (message.contains("cmd")) {
    const auto& cmd = message["cmd"];
    name = cmd.is_string() ? cmd.get<std::string>() : cmd.dump();
  }
  Responder responder(name, message["callback"].get<std::uint32_t>(), message["error"].get<std::uint32_t>(), poster_,
                      evaluate);
  const Command* command = find(name);
  if (command == nullptr) {
    std::move(responder).reject("command " + name + " not found");
    return;
  }
  for (const auto& rule : command->arguments) {
    if (!message.contains(rule.name) || !fits(message[rule.name], rule.kind)) {
      std::move(responder).reject(argument_error(name, rule));
      return;
    }
  }

  switch (command->runs_on) {
    case RunsOn::MainThread:
      command->handler(message, std::move(responder), shutdown_.get_token());
      break;
    case RunsOn::SerialLane:
    case RunsOn::TaskPool: {
      auto& queue = command->runs_on == RunsOn::SerialLane ? *serial_lane_ : *task_pool_;
      // shared_ptr: std::function needs a copyable job, the responder is move-only.
      auto pending = std::make_shared<Responder>(std::move(responder));
      queue.post([command, message, pending, stop = shutdown_.get_token()] {
        command->handler(message, std::move(*pending), stop);
      });
      break;
    }
  }
}

}  // namespace tessary::bridge
