#include "main_loop_poster.hpp"

#include <glib.h>

namespace tessary::shell::gtk {

struct MainLoopPoster::Queued {
  MainLoopPoster* poster;
  std::function<void()> task;
};

void MainLoopPoster::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    if (closed_) {
      ++dropped_;
      return;  // the task is destroyed here, outside the lock
    }
    ++pending_;
  }
  // An idle source is only ever dispatched by whoever iterates the context; g_main_context_invoke would run
  // the task right here when this thread can acquire the context, which nobody holds once the loop ended.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* queued = static_cast<Queued*>(data);
        MainLoopPoster& poster = *queued->poster;
        {
          const std::lock_guard lock(poster.mutex_);
          if (poster.closed_) return G_SOURCE_REMOVE;  // counted by close()
          --poster.pending_;
        }
        queued->task();
        return G_SOURCE_REMOVE;
      },
      new Queued{this, std::move(task)}, [](gpointer data) { delete static_cast<Queued*>(data); });
}

void MainLoopPoster::close() {
  const std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  dropped_ += pending_;
  pending_ = 0;
}

std::size_t MainLoopPoster::dropped() const {
  const std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace tessary::shell::gtk
