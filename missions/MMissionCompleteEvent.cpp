/*
 * Turns a trigger contact into the end of the running job. Enabling arms the marker, puts up its
 * indicator and starts listening for the job being cut short, which destroys the marker. A contact
 * is filtered by IsPlayerOrHisVehicle, and MissionDone then tells the hub at most once per
 * enabling. Disabling ends the listening that enabling began.
 */
#include "missions/MMissionCompleteEvent.h"

#include "core/ZirodaController.h"
#include "missions/JobCutShort.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

void MMissionCompleteEvent::OnEnable() {
  // Cleared on enabling, so a marker switched off and on again can complete a job once more.
  done_ = false;
  if (ZirodaController* hub = ZirodaController::manager.get().get())
    hub->InitScreenIndicator(gameObject(), hub->generalIndicator);
  ListenForJobCutShort(this, &MMissionCompleteEvent::DestroyMe, true);
}

void MMissionCompleteEvent::OnDisable() {
  ListenForJobCutShort(this, &MMissionCompleteEvent::DestroyMe, false);
}

bool MMissionCompleteEvent::IsPlayerOrHisVehicle(const pd::Collider* other) {
  if (!other) return false;
  if (other->CompareTag("Player")) return true;
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (!hub) return false;
  const pd::GameObject* mover = other->gameObject();
  // A vehicle's collider may sit on a child object, so the attached body's object is the one
  // compared. Without a body it is the collider's own object.
  if (pd::Rigidbody* body = other->attachedRigidbody()) mover = body->gameObject();
  if (mover == hub->player.get()) return true;
  // On foot, a touch by the car the camera still refers to does not count.
  if (!hub->isPlayerInCar) return false;
  pd::CarCamera* cam = hub->carCamera.get();
  return cam && mover == cam->playerCar.get();
}

void MMissionCompleteEvent::OnTriggerEnter(pd::Collider* other) {
  if (IsPlayerOrHisVehicle(other)) MissionDone();
}

void MMissionCompleteEvent::MissionDone() {
  // The car and the officer in it can both touch the marker in one step: one completion.
  if (done_) return;
  done_ = true;
  if (ZirodaController* hub = ZirodaController::manager.get().get()) hub->MissionComplete();
}

void MMissionCompleteEvent::DestroyMe() { pd::Destroy(gameObject()); }

const pd::MethodTable& MMissionCompleteEvent::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"MissionDone", &MMissionCompleteEvent::MissionDone},
                                                             {"DestroyMe", &MMissionCompleteEvent::DestroyMe}});
  return table;
}

}  // namespace game
