/*
 * Queues jobs under one mutex and runs them on the thread that calls Drain, in the order they were
 * queued. Send waits on the condition variable until its job has run or Shutdown wakes it.
 */
#include "platform/core/Dispatcher.h"

namespace pd {

void MainThreadDispatcher::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (shutdown_) return;
  jobs_.push_back({std::move(job), nullptr});
}

bool MainThreadDispatcher::Send(std::function<void()> job) {
  // The main thread is the one that drains the queue, so waiting here for its own job would never
  // end.
  if (isMainThread()) {
    job();
    return true;
  }
  auto done = std::make_shared<bool>(false);
  std::unique_lock lock(mutex_);
  if (shutdown_) return false;
  jobs_.push_back({std::move(job), done});
  doneSignal_.wait(lock, [&] { return *done || shutdown_; });
  return *done;
}

void MainThreadDispatcher::Drain() {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so a job may Post more work; the loop picks that up in the same Drain.
    job.fn();
    if (job.done) {
      std::lock_guard lock(mutex_);
      *job.done = true;
      doneSignal_.notify_all();
    }
  }
}

void MainThreadDispatcher::Shutdown() {
  std::lock_guard lock(mutex_);
  shutdown_ = true;
  jobs_.clear();
  doneSignal_.notify_all();
}

void MainThreadDispatcher::Restart() {
  std::lock_guard lock(mutex_);
  shutdown_ = false;
}

size_t MainThreadDispatcher::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace pd
