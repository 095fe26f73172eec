// The frame loop's own cost: 10,000 running components, each with a small Update, FixedUpdate and
// LateUpdate. Reports nanoseconds per component per frame and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/debug/AllocationCounter.h"

namespace {

class Spinner : public pd::Component {
 public:
  float angle = 0;
  int fixedTicks = 0;
  void FixedUpdate() override { ++fixedTicks; }
  void Update() override { angle += 90.f * pd::Time::deltaTime(); }
  void LateUpdate() override {
    if (angle > 360.f) angle -= 360.f;
  }
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  pd::Engine engine;
  for (int i = 0; i < count / 10; ++i) {
    pd::GameObject* go = engine.CreateObject("spinner");
    for (int k = 0; k < 10; ++k) go->AddComponent<Spinner>();
  }
  engine.RunFrames(10);  // starts done, lists settled
  long allocationsBefore = pd::AllocationCounter::Count();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(pd::Engine::kHeadlessFrame);
    ++frames;
  }
  long allocations = pd::AllocationCounter::Count() - allocationsBefore;
  state.counters["ns_per_component_frame"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(frames),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
