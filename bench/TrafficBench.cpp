// The traffic simulation's fixed step on a street grid of 8 × 8 blocks of 200 m with two lanes
// each way, at 50 to 10,000 vehicles: agent updates per second on one core, and heap allocations
// per step (none expected).
#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/debug/AllocationCounter.h"
#include "platform/traffic/GridNetwork.h"
#include "platform/traffic/TrafficSimulation.h"

namespace {

using namespace pd;

// Places `count` cars on random free stretches of the grid's street lanes.
int Populate(TrafficSimulation& sim, int count, uint64_t seed) {
  RandomGenerator rng(seed);
  auto& lanes = sim.network().lanes();
  sim.ReserveAgents(count);
  int placed = 0;
  for (int tries = 0; placed < count && tries < count * 50; ++tries) {
    int l = rng.Range(0, static_cast<int>(lanes.size()));
    if (lanes[l].junction >= 0 || lanes[l].pointCount() < 8) continue;
    int p = rng.Range(0, lanes[l].pointCount() - 4);
    int32_t a = sim.agentCount() > placed ? placed : sim.AddAgent(VehicleTypes::kCar, 5.5f, false);
    ReservedPoints q;
    if (!lanes[l].Reserve(a, p, 7.f, q)) continue;
    sim.TakeReservedPoints(a, q);
    sim.agent(a).profile.maxSpeed = rng.Range(9.f, 14.f);
    sim.Enable(a);
    ++placed;
  }
  return placed;
}

void BM_TrafficFixedStep(benchmark::State& state) {
  LaneNetwork net = BuildGridNetwork({});
  TrafficSimulation sim(net, 3);
  int agents = Populate(sim, static_cast<int>(state.range(0)), 11);
  const float dt = 0.02f;
  for (int s = 0; s < 250; ++s) sim.Step(dt);  // five seconds to get going
  long before = pd::AllocationCounter::Count();
  for (auto _ : state) sim.Step(dt);
  long allocations = pd::AllocationCounter::Count() - before;
  float speed = 0;
  for (int i = 0; i < sim.agentCount(); ++i) speed += sim.agent(i).speed;
  state.counters["agents"] = agents;
  state.counters["agent_updates_per_s"] =
      benchmark::Counter(static_cast<double>(agents) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["mean_speed_ms"] = agents ? speed / static_cast<float>(agents) : 0.f;
}
BENCHMARK(BM_TrafficFixedStep)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
