/*
 * Shows or hides the hub's enter button and dialog canvas together as a collider tagged as the
 * player enters or leaves the trigger. Other colliders are ignored, and without a hub nothing
 * happens.
 */
#include "station/PoliceStationEnter.h"

#include "core/GameLayers.h"
#include "core/SetActive.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void PoliceStationEnter::ShowEnterButton(bool show) {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return;
  SetActive(hub->enterPoliceStationButton, show);
  SetActive(hub->dialogCanvas, show);
}

void PoliceStationEnter::OnTriggerEnter(pd::Collider* other) {
  if (other && other->CompareTag(tags::Player)) ShowEnterButton(true);
}

void PoliceStationEnter::OnTriggerExit(pd::Collider* other) {
  if (other && other->CompareTag(tags::Player)) ShowEnterButton(false);
}

}  // namespace game
