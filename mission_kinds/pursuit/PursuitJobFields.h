#pragma once
// The pursuit kinds' own fields of a job entry in the givers content ("kind": "chase",
// "complaint", "stolenCar"), as read by scenes/police/PursuitJobs.cpp.
#include <string>
#include <vector>

#include "missions/JobKind.h"
#include "platform/core/Math.h"

namespace game {

// A speeding car: where it stands, its colour and the route its AI driver takes at `speed`.
struct FleeingCarSpec {
  pd::Vector3 at;
  float yaw = 0.f;
  pd::Color color{0.85f, 0.1f, 0.1f, 1};
  float speed = 60.f;                      // km/h
  std::vector<pd::Vector3> route;          // at least one point
  pd::Vector3 bustVolume{9.f, 4.f, 16.f};  // the trigger volume round the car
  pd::Vector3 endCutScene{0.f, 0.f, -8.f}; // the bust place, from the car
};

struct ChaseFields : JobFields {
  std::vector<FleeingCarSpec> cars;  // the first is marked on screen
  std::vector<std::string> clips;    // one voice clip per statement
  bool hasPoliceCar = false;         // a police car parked by the start
  pd::Vector3 policeCar;
  float policeCarYaw = 0.f;
  bool cutScene = false;             // an opening cut-scene
  bool disableCutScene = true;
};

struct ComplaintFields : JobFields {
  pd::Vector3 offender;  // the offender's parked car
  float offenderYaw = 0.f;
  pd::Color offenderColor{0.9f, 0.55f, 0.1f, 1};
  float settleRadius = 7.f;  // reaching the car this close settles the complaint
};

struct StolenCarFields : JobFields {
  struct Car {
    std::string templ;  // "StolenSedan", "StolenVan"
    pd::Vector3 at;
    float yaw = 0.f;
  };
  struct Guard {
    pd::Vector3 at;
    std::vector<pd::Vector3> route;
  };
  std::vector<Car> cars;
  pd::Vector3 parking;
  float parkingYaw = 0.f;
  std::vector<Guard> guards;
};

}  // namespace game
