#pragma once
#include <functional>

namespace tessary::bridge {

// Implemented by the window shell: runs a task on the event loop's thread.
class MainThreadPoster {
 public:
  virtual ~MainThreadPoster() = default;
  // Any thread.
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace tessary::bridge
