#pragma once
// Runs posted jobs on worker threads. With one thread, jobs run one at a time in posting order.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessary::bridge {

class WorkQueue {
 public:
  // Threads are started on demand, up to max_threads, and then reused.
  explicit WorkQueue(std::size_t max_threads);
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;
  // Runs every job already posted, then joins the threads.
  ~WorkQueue();

  // Any thread.
  void post(std::function<void()> job);

 private:
  void work();

  const std::size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace tessary::bridge
