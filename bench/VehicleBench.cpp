// Driven cars on the city's streets: each iteration is one fixed step of the whole frame loop —
// every car's AI driver and car controller (four ray-cast wheels each), then the physics step
// among the static city.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "scenes/GameRegistry.h"
#include "scenes/city/CityBuilder.h"

namespace {

using namespace pd;

// Cars on loops round pairs of city blocks: 15 loops of 200 m by 200 m, each driven on the inner
// side of its streets (so neighbouring loops pass each other on a shared street), up to four cars
// per loop, one starting on each side.
std::unique_ptr<Engine> CityWithCars(int cars) {
  auto engine = std::make_unique<Engine>(EngineConfig{.seed = 5});
  game::InstallGame(*engine);
  engine->LoadScene("CityOnly");
  engine->RunFrames(1);
  RandomGenerator& rng = engine->random();
  const float inset = 4.f;
  for (int i = 0; i < cars; ++i) {
    int loop = i % 15, side = (i / 15) % 4;
    float x0 = -300.f + static_cast<float>(loop % 3) * 200.f + inset;
    float z0 = -400.f + static_cast<float>(loop / 3) * 200.f + inset;
    float len = 200.f - 2.f * inset;
    Vector3 corners[4] = {{x0, 0, z0}, {x0, 0, z0 + len}, {x0 + len, 0, z0 + len}, {x0 + len, 0, z0}};
    Vector3 from = corners[side], to = corners[(side + 1) % 4];
    Vector3 start = (from + to) * 0.5f;
    Vector3 d = (to - from).normalized();
    GameObject* go = BuildCar(*engine, {.name = "car", .position = start, .rotation = Quaternion::LookRotation(d)});
    auto* ai = go->AddComponent<CarAIController>();
    ai->maxSpeed = rng.Range(35.f, 60.f);
    ai->loop = true;
    for (int k = 1; k <= 4; ++k) ai->waypoints.push_back(corners[(side + k) % 4]);
  }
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
