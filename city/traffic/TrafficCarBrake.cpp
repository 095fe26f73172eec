#include "city/traffic/TrafficCarBrake.h"

#include "core/MAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/traffic/VehicleAI.h"

namespace game {

namespace {
bool IsPlayer(pd::Collider* other) { return other && other->gameObject() && other->gameObject()->CompareTag("Player"); }
}  // namespace

void TrafficCarBrake::OnTriggerEnter(pd::Collider* other) {
  if (!IsPlayer(other)) return;
  if (pd::VehicleAI* ai = tsSimpleCar.get()) ai->SetExtraBrake(true);
  if (MAudioManager* audio = MAudioManager::Instance.get().get()) audio->PlayCarHorn();
}

void TrafficCarBrake::OnTriggerExit(pd::Collider* other) {
  if (!IsPlayer(other)) return;
  if (pd::VehicleAI* ai = tsSimpleCar.get()) ai->SetExtraBrake(false);
}

}  // namespace game
