#pragma once
#include <cstddef>
#include <mutex>

#include "bridge/main_thread_poster.hpp"

namespace tessary::shell::gtk {

// Runs tasks on the GLib main loop of the default context, always from its queue: a task never runs on the
// thread that posts it, even while nobody runs the loop.
class MainLoopPoster : public bridge::MainThreadPoster {
 public:
  // Any thread. After close() the task is dropped and counted.
  void post(std::function<void()> task) override;

  // Main thread, once the loop has ended: tasks still queued and every later post are dropped, since what
  // they would touch (the web view above all) is gone or going.
  void close();

  // Any thread: tasks dropped because the loop had ended (mostly answers nobody can receive any more).
  std::size_t dropped() const;

 private:
  struct Queued;

  mutable std::mutex mutex_;
  bool closed_ = false;
  std::size_t pending_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace tessary::shell::gtk
