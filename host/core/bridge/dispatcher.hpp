#pragma once
// Receives call messages from the window shell, refuses those that do not come from the interface's own
// page, checks names and arguments, and runs each command where its table entry says.
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "bridge/command_table.hpp"
#include "bridge/main_thread_poster.hpp"
#include "bridge/responder.hpp"
#include "bridge/work_queue.hpp"

namespace tessary::bridge {

// 32 hexadecimal digits from the system's random source, drawn once per launch.
std::string generate_launch_token();

class Dispatcher {
 public:
  Dispatcher(CommandTable table, std::string launch_token, MainThreadPoster& poster);

  // envelope: {"token": <launch token>, "message": <call message>}. from_interface_page tells whether the
  // view is on the asset-store origin. Refused and malformed envelopes are logged and never answered, so a
  // foreign frame cannot fire the page's callbacks. Main thread only.
  void dispatch(std::string_view envelope, bool from_interface_page, const ScriptEvaluator& evaluate);

 private:
  const Command* find(const std::string& name) const;

  CommandTable table_;
  std::string launch_token_;
  MainThreadPoster& poster_;
  // Requested when the host shuts down; every handler gets its token.
  std::stop_source shutdown_;
  // Declared last: destroyed first, so queued jobs finish while the table is still alive.
  std::unique_ptr<WorkQueue> serial_lane_;
  std::unique_ptr<WorkQueue> task_pool_;
};

}  // namespace tessary::bridge
