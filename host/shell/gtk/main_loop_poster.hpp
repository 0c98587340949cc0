#pragma once
#include "bridge/main_thread_poster.hpp"

namespace tessary::shell::gtk {

// Runs tasks on the GLib main loop of the default context.
class MainLoopPoster : public bridge::MainThreadPoster {
 public:
  // Any thread.
  void post(std::function<void()> task) override;
};

}  // namespace tessary::shell::gtk
