// Driven cars on the city's streets: each iteration is one fixed step of the whole frame loop —
// every car's AI driver and car controller (four ray-cast wheels each), then the physics step
// among the static city.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/LoopCars.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/CarController.h"
#include "scenes/GameRegistry.h"
#include "scenes/city/CityBuilder.h"

namespace {

using namespace pd;

// The city with `cars` cars on loops round pairs of its blocks.
std::unique_ptr<Engine> CityWithCars(int cars) {
  auto engine = std::make_unique<Engine>(EngineConfig{.seed = 5});
  game::InstallGame(*engine);
  engine->LoadScene("CityOnly");
  engine->RunFrames(1);
  bench::LoopCars(*engine, cars, "car");
  engine->RunFor(3.0);  // settle and get going
  return engine;
}

void BM_DrivenCarsFixedStep(benchmark::State& state) {
  auto engine = CityWithCars(static_cast<int>(state.range(0)));
  double dt = engine->time().fixedDeltaTime;
  for (auto _ : state) engine->Step(dt);  // one frame of exactly one fixed step
  std::vector<CarController*> cars;
  engine->FindObjectsOfType(cars);
  float speed = 0.f;
  for (CarController* c : cars) speed += c->speed;
  state.counters["cars"] = static_cast<double>(cars.size());
  state.counters["mean_kmh"] = cars.empty() ? 0.0 : speed / static_cast<float>(cars.size());
}
BENCHMARK(BM_DrivenCarsFixedStep)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// The same 60 cars' controllers alone, without the physics step: the share the vehicle code takes.
void BM_DrivenCarsControllersOnly(benchmark::State& state) {
  auto engine = CityWithCars(60);
  std::vector<CarController*> cars;
  std::vector<CarAIController*> drivers;
  engine->FindObjectsOfType(cars);
  engine->FindObjectsOfType(drivers);
  engine->time().inFixedStep = true;
  for (auto _ : state) {
    for (CarAIController* d : drivers) d->FixedUpdate();
    for (CarController* c : cars) c->FixedUpdate();
  }
  engine->time().inFixedStep = false;
  state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_DrivenCarsControllersOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
