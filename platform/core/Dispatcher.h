#pragma once
// Hands work from a worker thread to the main thread. Post queues a job; Send queues it and blocks
// the worker until the main thread has run it. The engine drains the queue once per frame (after
// the fixed phase). Shutdown cancels every waiting Send (it returns false) and refuses new ones, so
// a worker blocked in Send never holds up the game's exit.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pd {

class MainThreadDispatcher {
 public:
  MainThreadDispatcher() : mainThread_(std::this_thread::get_id()) {}
  void Post(std::function<void()> job);
  // Runs the job on the main thread and waits for it. Called on the main thread, runs at once.
  // Returns false when the dispatcher was shut down before the job ran.
  bool Send(std::function<void()> job);
  // Main thread: runs every queued job.
  void Drain();
  void Shutdown();
  void Restart();
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  size_t pending() const;

 private:
  struct Job {
    std::function<void()> fn;
    std::shared_ptr<bool> done;  // set when a Send's job has run
  };
  mutable std::mutex mutex_;
  std::condition_variable doneSignal_;
  std::deque<Job> jobs_;
  bool shutdown_ = false;
  std::thread::id mainThread_;
};

}  // namespace pd
