// A walker's two traffic callbacks come from the traffic's worker while the main thread runs his
// frames: the worker's reports and the main thread's measured velocity cross without a race (run
// under ThreadSanitizer with the other thread tests).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "pedestrians/PedestrianController.h"
#include "platform/core/Engine.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class PedestrianThreadTest : public pd::testing::EngineTest {};

TEST_F(PedestrianThreadTest, TheWorkersReportsAndTheMainThreadsFramesDoNotRace) {
  pd::GameObject* go = Make("walker");
  auto* walk = go->AddComponent<PedestrianController>();
  RunFrames(1);
  std::atomic<bool> stop{false};
  std::atomic<int> reports{0};
  std::thread worker([&] {
    float z = 0.f;
    while (!stop.load()) {
      walk->OnWalkerUpdate(0.5f, 0.f, 1.f, false);
      z += walk->CurrentLocalVelocity().z;
      reports.fetch_add(1);
    }
    EXPECT_GE(z, 0.f);
  });
  // The frames overlap the worker's reports: they start once it is running, and the worker is
  // stopped only after it has reported during the last of them.
  while (reports.load() == 0) std::this_thread::yield();
  for (int i = 0; i < 60; ++i) {
    go->transform().SetPosition(go->transform().position() + pd::Vector3{0, 0, 0.05f});
    RunFrames(1);
    if (i == 30) walk->IAmHit();
  }
  for (const int seen = reports.load(); reports.load() == seen;) std::this_thread::yield();
  stop.store(true);
  worker.join();
  EXPECT_GT(reports.load(), 0);
  EXPECT_FLOAT_EQ(walk->speed, PedestrianController::kRunSpeed) << "struck, he runs whatever the worker reports";
  EXPECT_NEAR(walk->CurrentLocalVelocity().z, 1.5f, 0.05f);
}

}  // namespace
}  // namespace game::testing
