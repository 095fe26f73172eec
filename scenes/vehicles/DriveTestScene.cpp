/*
 * Builds a scene for driving: the static city, a car at a spawn marker and a camera that follows
 * it. The car comes before the camera, which is given a pointer to it. If the city content cannot
 * be loaded, the error is reported and nothing is built.
 */
#include "scenes/vehicles/DriveTestScene.h"

#include "core/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/render/Camera.h"
#include "scenes/city/CityBuilder.h"
#include "platform/content/ContentFiles.h"
#include "scenes/city/CityContent.h"

namespace game {

void BuildDriveTestScene(pd::Engine& engine) {
  std::string error;
  const CityContent* city = CityContent::Default(&error);
  if (!city) {
    pd::ContentFiles::Report(error);
    return;
  }
  BuildCityStatic(engine, *city);

  const CitySpawn* spawn = city->FindSpawn("PoliceStationSpawn");
  // Without the marker the car is still built, at the world's origin with a yaw of 0.
  pd::Vector3 at = spawn ? spawn->position : pd::Vector3{};
  float yaw = spawn ? spawn->yaw : 0.f;
  pd::GameObject* car = pd::BuildCar(engine,
                                     {.name = kDriveTestCar,
                                      .position = at,
                                      .rotation = pd::Quaternion::Euler(0, yaw, 0),
                                      .color = {0.95f, 0.95f, 0.97f, 1}},
                                     true);
  car->tag = tags::Player;

  pd::GameObject* camObj = engine.CreateObject("carCamera");
  camObj->tag = tags::MainCamera;
  camObj->AddComponent<pd::Camera>();
  camObj->AddComponent<pd::CarCamera>()->playerCar = car;
}

}  // namespace game
