#pragma once
// Runs posted jobs on worker threads. With one thread, jobs run one at a time in posting order.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace tessary::bridge {

class WorkQueue {
 public:
  // Threads are started on demand, up to max_threads, and then reused.
  explicit WorkQueue(std::size_t max_threads);
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;
  // Shuts down without waiting for running jobs.
  ~WorkQueue();

  // Any thread. Dropped once the queue is shut down.
  void post(std::function<void()> job);

  // Drops every job not yet started and waits until `deadline` for the running ones. Workers still busy then
  // are left to finish on their own: the process is ending and must not wait for a job that ignores its stop
  // request. Everything a job uses must therefore outlive the queue or be owned by the job. Returns whether
  // every job ended in time. Any thread but a worker's own.
  bool shut_down(std::chrono::steady_clock::time_point deadline);

  struct State;

 private:
  const std::size_t max_threads_;
  // Shared with the workers, so a worker left running never touches a destroyed queue.
  std::shared_ptr<State> state_;
  std::vector<std::thread> threads_;
};

}  // namespace tessary::bridge
