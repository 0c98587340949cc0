#include "gtk/main_loop_poster.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using tessary::shell::gtk::MainLoopPoster;

// Runs the default context until nothing is left to dispatch.
void drain_main_context() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Posts one task from a worker thread and reports the thread it ran on, if any.
struct WorkerPost {
  std::atomic<bool> ran{false};
  std::thread::id ran_on;

  explicit WorkerPost(MainLoopPoster& poster) {
    std::thread thread([&] {
      poster.post([this] {
        ran_on = std::this_thread::get_id();
        ran = true;
      });
    });
    thread.join();
  }
};

// Nobody owns the default context between these tests' iterations, as after the application's loop ended: a
// worker could acquire it and run the task itself.
TEST(MainLoopPoster, AWorkerPostIsQueuedForTheMainThreadEvenWhileNobodyRunsTheLoop) {
  MainLoopPoster poster;
  WorkerPost post(poster);
  EXPECT_FALSE(post.ran);
  drain_main_context();
  ASSERT_TRUE(post.ran);
  EXPECT_EQ(post.ran_on, std::this_thread::get_id());
  EXPECT_EQ(poster.dropped(), 0u);
}

TEST(MainLoopPoster, AfterCloseQueuedAndLaterTasksAreDroppedAndCounted) {
  MainLoopPoster poster;
  WorkerPost queued(poster);
  poster.close();
  WorkerPost late(poster);
  drain_main_context();
  EXPECT_FALSE(queued.ran);
  EXPECT_FALSE(late.ran);
  EXPECT_EQ(poster.dropped(), 2u);
}

}  // namespace
