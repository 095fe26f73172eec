#include "scenes/vehicles/ParkedPoliceCar.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleFactory.h"
#include "vehicles/CarDriveSource.h"

namespace game {

namespace {
constexpr pd::Vector3 kParkedCarFromStart{-8.f, 0.f, 5.f};
constexpr float kParkedCarYaw = 90.f;
}  // namespace

void BuildParkedPoliceCar(pd::Engine& e) {
  // The officer starts at the second player spawn point (the core's places).
  pd::GameObject* startPoint = e.Find("PlayerSpawnPoints/playerSpawnPoint1");
  pd::Vector3 start = startPoint ? startPoint->transform().position() : pd::Vector3{};
  pd::Vector3 parkAt = start + kParkedCarFromStart;
  parkAt.y = 0.f;  // the street's surface
  pd::GameObject* parked = pd::BuildCar(
      e,
      {.name = kParkedPoliceCar, .position = parkAt, .rotation = pd::Quaternion::Euler(0, kParkedCarYaw, 0),
       .color = {0.95f, 0.95f, 0.97f, 1}},
      /*police=*/true);
  CarDriveSource::MakeEnterable(e, parked);
}

}  // namespace game
