/*
 * Moves the set-aside mark from the old vehicle to the new one; null only frees the old.
 */
#include "platform/traffic/TrafficEventTrigger.h"

#include "platform/traffic/VehicleAI.h"

namespace pd {

void TrafficEventTrigger::Initialize() { initialized_ = true; }

void TrafficEventTrigger::AssignVehicle(VehicleAI* ai) {
  if (VehicleAI* old = vehicle_.get()) old->SetReservedForEventTrigger(false);
  vehicle_ = ai;
  if (ai) ai->SetReservedForEventTrigger(true);
}

}  // namespace pd
