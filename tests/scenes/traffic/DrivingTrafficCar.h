// Picking a traffic car for a street test: a live one on a straight stretch, well away from the
// officer, that is not pulling over.
#pragma once

#include "city/traffic/TrafficSpawner.h"
#include "platform/traffic/LaneManager.h"
#include "platform/traffic/VehicleAI.h"

namespace game::testing {

inline const pd::TrafficAgent& AgentOf(pd::VehicleAI& ai) { return ai.core()->simulation.agent(ai.agentIndex()); }

inline pd::VehicleAI* DrivingTrafficCar(TrafficSpawner& s, const pd::Vector3& officer, float awayFromOfficer) {
  for (int i = 0; i < s.poolSize(); ++i) {
    pd::VehicleAI* ai = s.TrafficCar(i);
    if (!ai || ai->walker || s.IsParked(i) || !ai->isEnabled()) continue;
    const pd::TrafficAgent& a = AgentOf(*ai);
    if (a.speed > 5.f && a.steer == 0.f && a.pullOver == 0.f && pd::Vector3::Distance(a.position, officer) > awayFromOfficer)
      return ai;
  }
  return nullptr;
}

}  // namespace game::testing
