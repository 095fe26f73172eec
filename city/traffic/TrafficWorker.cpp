/*
 * Runs one job on its own thread in step with the main thread, with one mutex guarding the shared
 * flags and two condition variables carrying the wake-ups. Kicks add up game time, which the loop
 * takes and passes to the job. When the job needs main-thread work, it blocks until the main
 * thread has run or cancelled it.
 */
#include "city/traffic/TrafficWorker.h"

#include <exception>

#include "platform/core/Log.h"

namespace game {

void TrafficWorker::Start(Job job) {
  Stop();
  std::lock_guard lock(mutex_);
  job_ = std::move(job);
  closing_ = false;
  kicked_ = busy_ = false;
  pendingSeconds_ = 0;
  send_ = Send::None;
  thread_ = std::thread([this] { Loop(); });
}

void TrafficWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wakeWorker_.wait(lock, [&] { return closing_ || kicked_; });
    if (closing_) break;
    double seconds = pendingSeconds_;
    pendingSeconds_ = 0;
    kicked_ = false;
    busy_ = true;
    lock.unlock();
    // An exception that left the thread function would end the whole program.
    try {
      job_(seconds);
    } catch (const std::exception& e) {
      pd::Log::Error(std::string("traffic worker: ") + e.what());
    } catch (...) {
      pd::Log::Error("traffic worker: unknown failure");
    }
    lock.lock();
    busy_ = false;
    wakeMain_.notify_all();
  }
  busy_ = false;
  wakeMain_.notify_all();
}

void TrafficWorker::Kick(double gameSeconds) {
  if (!running()) return;
  std::lock_guard lock(mutex_);
  // Two kicks of 0.02 before the worker wakes give one job call with 0.04.
  pendingSeconds_ += gameSeconds;
  kicked_ = true;
  wakeWorker_.notify_all();
}

void TrafficWorker::ServePlacement() {
  std::unique_lock lock(mutex_);
  if (send_ != Send::Pending || !placement_) return;
  const std::function<void()>* place = placement_;
  lock.unlock();
  (*place)();
  lock.lock();
  send_ = Send::Done;
  wakeWorker_.notify_all();
}

void TrafficWorker::WaitIdle() {
  if (!running()) return;
  std::unique_lock lock(mutex_);
  for (;;) {
    wakeMain_.wait(lock, [&] { return closing_ || send_ == Send::Pending || !(busy_ || kicked_); });
    if (send_ == Send::Pending && placement_) {
      const std::function<void()>* place = placement_;
      // Runs unlocked, then waits again, because the job is still busy and may send another
      // placement.
      lock.unlock();
      (*place)();
      lock.lock();
      send_ = Send::Done;
      wakeWorker_.notify_all();
      continue;
    }
    return;
  }
}

void TrafficWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    closing_ = true;
    if (send_ == Send::Pending) send_ = Send::Cancelled;
    wakeWorker_.notify_all();
  }
  // Joined with the mutex free, since the worker must retake it to leave its wait.
  thread_.join();
  std::lock_guard lock(mutex_);
  send_ = Send::None;
  placement_ = nullptr;
  job_ = nullptr;
}

bool TrafficWorker::SendPlacement(const std::function<void()>& place) {
  std::unique_lock lock(mutex_);
  if (closing_) return false;
  // The address is enough, as this call outlasts the placement's run.
  placement_ = &place;
  send_ = Send::Pending;
  wakeMain_.notify_all();
  wakeWorker_.wait(lock, [&] { return send_ != Send::Pending; });
  bool ran = send_ == Send::Done;
  send_ = Send::None;
  placement_ = nullptr;
  return ran;
}

}  // namespace game
