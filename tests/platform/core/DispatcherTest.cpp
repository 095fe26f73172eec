/*
 * Covers handing work from worker threads to the main thread: Send blocks the worker until a frame
 * has run its job or shutdown turns it away, and the returned bool tells which.
 */
#include <atomic>
#include <thread>

#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

using Dispatcher = EngineTest;

TEST_F(Dispatcher, WorkerSendRunsOnMainThreadDuringTheFrame) {
  std::atomic<bool> sent{false};
  std::thread::id ranOn;
  std::thread worker([&] {
    bool ok = engine().dispatcher().Send([&] { ranOn = std::this_thread::get_id(); });
    sent = ok;
  });
  // Frames drain the queue; step until the worker's job has run (bounded).
  for (int i = 0; i < 10000 && !sent; ++i) {
    engine().Step();
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Dispatcher, ShutdownReleasesABlockedSender) {
  std::atomic<int> result{-1};
  std::thread worker([&] { result = engine().dispatcher().Send([] {}) ? 1 : 0; });
  while (engine().dispatcher().pending() == 0) std::this_thread::yield();
  // The wait for a nonzero pending() proves the job is already queued, so here Shutdown has to
  // wake a waiting sender, not refuse a new one.
  engine().dispatcher().Shutdown();
  worker.join();
  EXPECT_EQ(result, 0);
  bool late = true;
  std::thread again([&] { late = engine().dispatcher().Send([] {}); });
  again.join();
  EXPECT_FALSE(late) << "a worker's send after shutdown is refused at once";
}

}  // namespace
}  // namespace pd::testing
