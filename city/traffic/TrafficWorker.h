#pragma once
// The traffic spawner's worker thread. The main thread hands it the game time of each frame
// (Kick); the worker wakes, runs the spawner's job with that time and goes back to sleep, so it
// never spins while there is nothing to do and it stands still while the game is paused. Before
// the frame ends the main thread waits for the job (WaitIdle), running any placement the worker
// asked for meanwhile; the poses the worker computed are then safe to read.
//
// A placement is a blocking send that can be called off: Stop (disable, destroy) cancels a
// pending send (the worker's SendPlacement returns false and the worker undoes its part), ends
// the loop and joins the thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace game {

class TrafficWorker {
 public:
  using Job = std::function<void(double gameSeconds)>;

  ~TrafficWorker() { Stop(); }

  void Start(Job job);
  bool running() const { return thread_.joinable(); }
  // Main thread: another `gameSeconds` of game time for the worker (0 while paused).
  void Kick(double gameSeconds);
  // Main thread: runs a placement the worker is waiting on, if any.
  void ServePlacement();
  // Main thread: waits until the worker has finished everything kicked so far.
  void WaitIdle();
  // Main thread: cancels a pending placement, ends the loop, joins the thread.
  void Stop();

  // Worker: runs `place` on the main thread and waits. False when it was cancelled (not run).
  bool SendPlacement(const std::function<void()>& place);

 private:
  enum class Send { None, Pending, Done, Cancelled };
  void Loop();

  std::thread thread_;
  Job job_;
  std::mutex mutex_;
  std::condition_variable wakeWorker_;
  std::condition_variable wakeMain_;
  double pendingSeconds_ = 0;
  bool kicked_ = false;
  bool busy_ = false;
  bool closing_ = false;
  Send send_ = Send::None;
  const std::function<void()>* placement_ = nullptr;
};

}  // namespace game
