/*
 * Turns trigger contacts into one brake decision for the traffic vehicle. Enter and exit events
 * keep a flag for the officer and a small table of other vehicles, Update drops table entries
 * whose vehicle has gone, and each change ends in Hold, which passes the combined result to the
 * AI. The first inTheWayCount_ entries of the table are the ones in use.
 */
#include "city/traffic/TrafficCarBrake.h"

#include "core/MAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/VehicleAI.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

namespace {
bool IsPlayer(pd::Collider* other) { return other && other->gameObject() && other->gameObject()->CompareTag("Player"); }

// The vehicle on wheels that a solid collider belongs to, when the traffic does not drive it: it
// stays where it is unless something pushes it. nullptr for anything else.
pd::GameObject* OtherVehicle(pd::Collider* other) {
  if (!other || other->isTrigger) return nullptr;
  pd::Rigidbody* body = other->attachedRigidbody();
  pd::GameObject* go = body ? body->gameObject() : nullptr;
  // Kinematic bodies, bodies without wheels and vehicles with a traffic AI do not count.
  return go && !body->isKinematic && go->GetComponent<pd::WheeledVehicle>() && !go->GetComponent<pd::VehicleAI>() ? go : nullptr;
}
}  // namespace

void TrafficCarBrake::OnTriggerEnter(pd::Collider* other) {
  if (IsPlayer(other)) {
    officerIn_ = true;
    if (MAudioManager* audio = MAudioManager::Instance.get().get()) audio->PlayCarHorn();
  } else if (pd::GameObject* vehicle = OtherVehicle(other)) {
    int k = 0;
    while (k < inTheWayCount_ && inTheWay_[k].vehicle.get() != vehicle) ++k;
    if (k == inTheWayCount_) {
      if (k == kMaxInTheWay) return;  // held already by the ones there
      inTheWay_[inTheWayCount_++] = {pd::Ref<pd::GameObject>(vehicle), 0};
    }
    // Contacts are counted per vehicle: a car with three solid colliders reaches 3 and stays in
    // the table until the third exit.
    ++inTheWay_[k].colliders;
  } else {
    return;
  }
  Hold();
}

void TrafficCarBrake::OnTriggerExit(pd::Collider* other) {
  if (IsPlayer(other)) {
    officerIn_ = false;
  } else if (pd::GameObject* vehicle = OtherVehicle(other)) {
    // The last entry fills the freed slot, and k steps back so that the moved entry is looked at
    // too. An exit by a vehicle not in the table changes nothing.
    for (int k = 0; k < inTheWayCount_; ++k)
      if (inTheWay_[k].vehicle.get() == vehicle && --inTheWay_[k].colliders <= 0) inTheWay_[k--] = inTheWay_[--inTheWayCount_];
  } else {
    return;
  }
  Hold();
}

void TrafficCarBrake::Update() {
  if (inTheWayCount_ == 0) return;
  bool gone = false;
  for (int k = 0; k < inTheWayCount_; ++k) {
    pd::GameObject* v = inTheWay_[k].vehicle.get();
    // A destroyed or inactive vehicle loses its entry whatever its collider count.
    if (v && v->activeInHierarchy()) continue;
    inTheWay_[k--] = inTheWay_[--inTheWayCount_];
    gone = true;
  }
  if (gone) Hold();
}

// Works from the whole state, so the officer leaving does not release the brake while a vehicle is
// still in the way.
void TrafficCarBrake::Hold() {
  if (pd::VehicleAI* ai = tsSimpleCar.get()) ai->SetExtraBrake(officerIn_ || inTheWayCount_ > 0);
}

}  // namespace game
