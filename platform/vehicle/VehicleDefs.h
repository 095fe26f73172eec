#pragma once
// The physical make-up of each kind of vehicle the factory builds (VehicleFactory.h): mass and drag,
// the collider, how high the body rides, where the wheels sit, and the controller's own tuning.
// Each kind's Default...Def() is the vehicle as the game was tuned; content may change any field
// (content/vehicles/tuning.json, read by VehicleDefs::Parse), within the ranges Check() holds every
// definition to, defaults included.
//
// An engine without definitions of its own builds the defaults; the game gives its engine the ones
// it read with VehicleDefs::Install.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace pd {

class Engine;

struct CarDef {
  float mass = 1200.f;  // kg
  float drag = 0.02f;
  float angularDrag = 0.6f;
  Vector3 body{1.8f, 1.f, 4.2f};  // the collider box, metres
  float rideHeight = 0.68f;       // the body's origin above the ground at rest
  float maxHealth = 100.f;
  float wheelRadius = 0.35f;
  float halfTrack = 0.8f;     // each wheel's distance from the middle, sideways
  float axleOffset = 1.35f;   // the front axle this far ahead of the middle, the rear as far behind
  float wheelMount = -0.1f;   // the wheels' mount below the body's origin
};
struct BikeDef {
  float mass = 220.f;
  float drag = 0.02f;
  float angularDrag = 1.f;
  Vector3 body{0.5f, 0.7f, 1.9f};
  float rideHeight = 0.62f;
  float engineForce = 2600.f;  // newtons
  float brakeForce = 3200.f;
  float handbrakeForce = 1500.f;
  float maxSpeed = 160.f;  // km/h
  float stiffness = 16000.f;  // suspension, N/m per wheel
  float damping = 1800.f;
  float rollInfluence = 0.f;  // a bike leans instead of rolling on its tyres
  float uprightStrength = 150.f;
  float uprightDamping = 25.f;
  float wheelRadius = 0.3f;
  float axleOffset = 0.75f;
  float wheelMount = -0.05f;
};
struct TrailerDef {
  float mass = 1500.f;
  float angularDrag = 0.6f;
  Vector3 body{2.2f, 1.2f, 7.f};
  float rideHeight = 0.68f;
  float wheelRadius = 0.4f;
  float halfTrack = 0.95f;
  float frontAxle = -1.6f;  // the two axles, along the trailer from its middle
  float rearAxle = -2.8f;
  float wheelMount = -0.1f;
  Vector3 hitchPoint{0.f, 0.f, 3.8f};  // where the truck couples, from the middle
};
struct HelicopterDef {
  float mass = 1500.f;
  float drag = 0.1f;
  float angularDrag = 2.f;
  Vector3 body{2.f, 1.8f, 4.5f};
  float skidHeight = 0.9f;  // the body's origin above the skids' bottom
};
struct JetPackDef {
  float mass = 110.f;
  float drag = 0.2f;
  float radius = 0.4f;  // the pilot's capsule
  float height = 1.8f;
};
struct AeroplaneDef {
  float mass = 1000.f;
  float angularDrag = 1.5f;
  Vector3 fuselage{1.2f, 1.2f, 7.f};
  Vector3 wing{10.f, 0.15f, 1.6f};
  float rideHeight = 1.25f;
  float gearLength = 0.35f;  // the undercarriage's rest length
  float gearStiffness = 30000.f;
  float gearDamping = 4000.f;
  float gearGrip = 0.9f;
  float wheelRadius = 0.25f;
};
struct BoatDef {
  float mass = 1500.f;
  float angularDrag = 1.5f;
  Vector3 hull{2.4f, 1.f, 6.f};
  float floatHeight = 0.3f;  // the hull's origin above the sea when it is put there
};

inline CarDef DefaultCarDef() { return {}; }
inline BikeDef DefaultBikeDef() { return {}; }
inline TrailerDef DefaultTrailerDef() { return {}; }
inline HelicopterDef DefaultHelicopterDef() { return {}; }
inline JetPackDef DefaultJetPackDef() { return {}; }
inline AeroplaneDef DefaultAeroplaneDef() { return {}; }
inline BoatDef DefaultBoatDef() { return {}; }

// Every kind's definition, as one engine run builds them.
struct VehicleDefs {
  CarDef car;
  BikeDef bike;
  TrailerDef trailer;
  HelicopterDef helicopter;
  JetPackDef jetPack;
  AeroplaneDef aeroplane;
  BoatDef boat;

  // The engine's definitions; the defaults when none were installed.
  static const VehicleDefs& Of(const Engine& engine);
  // Gives the engine these definitions (replacing earlier ones).
  static void Install(Engine& engine, const VehicleDefs& defs);

  // Problems of any field outside its range, as "car.mass: must be a number from 1 to 100000".
  std::vector<std::string> Check() const;
  // {"version": 1, "car": {"mass": 1300, ...}, "bike": {...}, ...}: every kind and field is
  // optional; a bad value keeps the default of its field and is noted as "<where>: car.mass: ...".
  static bool Parse(const nlohmann::json& doc, std::string_view where, VehicleDefs& out,
                    std::vector<std::string>& errors);
};

}  // namespace pd
