/*
 * Runs jobs on workers that share one mutex-guarded State with the queue. Posting adds a job and
 * may start a thread; workers take jobs from the front until stopping is set. Shutting down sets
 * that flag, drops the waiting jobs, then joins the workers, or detaches them if a job outlasts
 * the deadline.
 */
#include "bridge/work_queue.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace tessary::bridge {

struct WorkQueue::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable job_ended;
  std::deque<std::function<void()>> jobs;
  // Includes workers notified but not yet awake, so post compares it with the queue's length, not
  // with zero.
  std::size_t idle = 0;
  std::size_t running = 0;
  bool stopping = false;
};

namespace {

void work(WorkQueue::State& state) {
  std::unique_lock lock(state.mutex);
  for (;;) {
    ++state.idle;
    state.wake.wait(lock, [&] { return state.stopping || !state.jobs.empty(); });
    --state.idle;
    if (state.stopping) return;
    auto job = std::move(state.jobs.front());
    state.jobs.pop_front();
    ++state.running;
    lock.unlock();
    // Runs unlocked, so a job may post to this queue; an exception leaving it would terminate the
    // process.
    job();
    job = nullptr;  // what the job owns (its responder) goes before the queue counts it as ended
    lock.lock();
    --state.running;
    state.job_ended.notify_all();
  }
}

}  // namespace

WorkQueue::WorkQueue(std::size_t max_threads)
    : max_threads_(max_threads == 0 ? 1 : max_threads), state_(std::make_shared<State>()) {}

WorkQueue::~WorkQueue() { shut_down(std::chrono::steady_clock::now()); }

void WorkQueue::post(std::function<void()> job) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->jobs.push_back(std::move(job));
    // With 1 idle worker and 2 jobs waiting, another thread starts; with 2 idle, none does.
    if (state_->idle < state_->jobs.size() && threads_.size() < max_threads_) {
      threads_.emplace_back([state = state_] { work(*state); });
    }
  }
  state_->wake.notify_one();
}

bool WorkQueue::shut_down(std::chrono::steady_clock::time_point deadline) {
  std::deque<std::function<void()>> never_started;
  bool all_ended;
  {
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;
    never_started.swap(state_->jobs);
    state_->wake.notify_all();
    all_ended = state_->job_ended.wait_until(lock, deadline, [&] { return state_->running == 0; });
  }
  // Outside the lock: dropping a job answers its call, which may post work of its own.
  never_started.clear();
  // Needs no lock: once stopping is set, post returns before touching threads_.
  for (auto& thread : threads_) {
    if (all_ended) {
      thread.join();
    } else {
      thread.detach();
    }
  }
  threads_.clear();
  return all_ended;
}

}  // namespace tessary::bridge
