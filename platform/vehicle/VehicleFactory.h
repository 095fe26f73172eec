#pragma once
// Ready-made vehicles for scenes, tests and benchmarks: a body with its collider, shapes for the
// renderer (body, cabin, wheels, rotor) and the controller set up, each kind as its definition in
// the engine's VehicleDefs says (VehicleDefs.h: mass, collider, ride height, wheels, tuning). Scenes
// that have their own models set the fields afterwards.
#include <string>

#include "platform/core/Math.h"

namespace pd {

class Engine;
class GameObject;

struct VehicleBuild {
  std::string name = "Car";
  Vector3 position;     // for road vehicles: a point on the ground under the vehicle's middle
  Quaternion rotation;
  Color color{0.9f, 0.9f, 0.92f, 1};
  float mass = 0.f;     // 0: the kind's usual mass
};

// A four-wheeled car with rear-wheel drive and a CarController; `police` adds the light bar.
GameObject* BuildCar(Engine& engine, const VehicleBuild& b, bool police = false);
// A motorbike with a BikeController and its rider points.
GameObject* BuildBike(Engine& engine, const VehicleBuild& b);
// A two-axle trailer without an engine (CarController with canControl off) and its coupling,
// disabled until the truck backs onto it.
GameObject* BuildTrailer(Engine& engine, const VehicleBuild& b);
// A helicopter standing on its skids at the position, with a HelicopterController.
GameObject* BuildHelicopter(Engine& engine, const VehicleBuild& b);
// A jet pack with its pilot's body standing at the position, with a JetPackController.
GameObject* BuildJetPack(Engine& engine, const VehicleBuild& b);
// A light aeroplane on its three wheels, with an AeroplaneController.
GameObject* BuildAeroplane(Engine& engine, const VehicleBuild& b);
// A car (as BuildCar) with a FlyingCarController.
GameObject* BuildFlyingCar(Engine& engine, const VehicleBuild& b);
// A motor boat floating at the position (on the sea), with a BoatController.
GameObject* BuildBoat(Engine& engine, const VehicleBuild& b);

}  // namespace pd
