// The frame loop's own cost: 10,000 running components, each with a small Update, FixedUpdate and
// LateUpdate. Reports nanoseconds per component per frame and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions (malloc-backed on both sides; GCC's
// mismatch warning does not see that).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  long allocationsBefore = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(pd::Engine::kHeadlessFrame);
    ++frames;
  }
  long allocations = g_allocations.load() - allocationsBefore;
  state.counters["ns_per_component_frame"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(frames),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
