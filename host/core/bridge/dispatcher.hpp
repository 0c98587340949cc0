#pragma once
// Receives call messages from the window shell, refuses those that do not come from the interface's own
// page, checks names and arguments, and runs each command where its table entry says.
#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "bridge/command_table.hpp"
#include "bridge/main_thread_poster.hpp"
#include "bridge/responder.hpp"
#include "bridge/work_queue.hpp"
#include "log/rate_limited_log.hpp"

namespace tessary::bridge {

// How long closing the application waits for running commands after asking them to stop: a started program
// gets SIGTERM and, one second later, SIGKILL, and that must still happen before the host is gone.
inline constexpr std::chrono::milliseconds kShutdownLimit{1500};

class Dispatcher {
 public:
  // poster must outlive every job, also one left running at shutdown (give it static storage).
  Dispatcher(CommandTable table, MainThreadPoster& poster);
  // Shuts down without waiting.
  ~Dispatcher();

  // message: the call message as JSON text. from_interface_page tells whether the view is on the asset-store
  // origin; calls made while it is not are refused and never answered, so a foreign page cannot fire the
  // interface's callbacks. Every handler runs inside a guard that answers an exception with its message.
  // Main thread only.
  void dispatch(std::string_view message, bool from_interface_page, const ScriptEvaluator& evaluate);

  // Closing: requests the stop every handler watches, drops queued calls without starting them, and waits
  // up to `limit` for the running ones; a worker still busy after that is not waited for. Returns whether
  // everything ended in time. Main thread only.
  bool shut_down(std::chrono::milliseconds limit);

  // The page the calls came from has ended (its process died). Its calls still running finish, but their
  // answers are dropped with a log line instead of reaching the page loaded next. Main thread only.
  void page_ended();

 private:
  const Command* find(const std::string& name) const;

  // Shared with queued and running jobs, which may outlive the dispatcher at shutdown.
  std::shared_ptr<const CommandTable> table_;
  MainThreadPoster& poster_;
  log::RateLimitedLog refusals_;
  // Set once the page that made the calls dispatched since the last page_ended has ended; shared with their
  // answers, read where they are evaluated.
  std::shared_ptr<std::atomic<bool>> page_ended_ = std::make_shared<std::atomic<bool>>(false);
  // Requested at shutdown; every handler gets its token.
  std::stop_source shutdown_;
  WorkQueue serial_lane_;
  WorkQueue task_pool_;
};

}  // namespace tessary::bridge
