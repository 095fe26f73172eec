#pragma once
// Driven cars on loops round pairs of city blocks: 15 loops of 200 m by 200 m, each driven on the
// inner side of its streets (so neighbouring loops pass each other on a shared street), up to four
// cars per loop, one starting on each side, each with a top speed drawn from the engine's random.
#include "platform/core/Engine.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/VehicleFactory.h"

namespace pd::bench {

inline void LoopCars(Engine& engine, int cars, const char* name) {
  RandomGenerator& rng = engine.random();
  const float inset = 4.f;
  for (int i = 0; i < cars; ++i) {
    int loop = i % 15, side = (i / 15) % 4;
    float x0 = -300.f + static_cast<float>(loop % 3) * 200.f + inset;
    float z0 = -400.f + static_cast<float>(loop / 3) * 200.f + inset;
    float len = 200.f - 2.f * inset;
    Vector3 corners[4] = {{x0, 0, z0}, {x0, 0, z0 + len}, {x0 + len, 0, z0 + len}, {x0 + len, 0, z0}};
    Vector3 from = corners[side], to = corners[(side + 1) % 4];
    Vector3 d = (to - from).normalized();
    GameObject* go = BuildCar(engine, {.name = name, .position = (from + to) * 0.5f, .rotation = Quaternion::LookRotation(d)});
    auto* ai = go->AddComponent<CarAIController>();
    ai->maxSpeed = rng.Range(35.f, 60.f);
    ai->loop = true;
    for (int k = 1; k <= 4; ++k) ai->waypoints.push_back(corners[(side + k) % 4]);
  }
}

}  // namespace pd::bench
