/*
 * Takes a character into a vehicle and out again through the phases None, Entering, Seated,
 * Exiting and back to None. StartDriving settles on a vehicle and begins entering; Update then
 * runs the timer, raises the door event partway, and calls Seat or StandUp when the time is up.
 * The vehicle's IDriveSource hears of each stage as it happens. A forced stop lands in
 * AbilityStopped, which cuts the sequence short from whatever phase it is in.
 */
#include "platform/character/Drive.h"

#include <vector>

#include "platform/character/CharacterLocomotion.h"
#include "platform/character/IDriveSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace pd {

IDriveSource* Drive::Source() const { return FindDriveSource(vehicle_.get()); }

bool Drive::Accepts(GameObject* vehicle) const {
  IDriveSource* src = FindDriveSource(vehicle);
  if (!src || !src->IsAvailable()) return false;
  GameObject* root = src->VehicleObject();
  if (!root) return false;
  // A vehicle with no ObjectIdentifier is accepted; one is refused only when its ID differs.
  if (auto* id = root->GetComponentInParent<ObjectIdentifier>(); id && id->ID != acceptedObjectID) return false;
  return true;
}

GameObject* Drive::FindVehicle() const {
  Vector3 at = gameObject()->transform().position();
  std::vector<Collider*> found = Physics::OverlapSphere(at + Vector3::up(), searchRadius, searchLayers);
  GameObject* best = nullptr;
  float bestSq = 0.f;
  for (Collider* c : found) {
    if (!c) continue;
    IDriveSource* src = FindDriveSource(c->gameObject());
    if (!src) continue;
    GameObject* v = src->VehicleObject();
    if (!v || !Accepts(v)) continue;
    // Measured to the vehicle's own position, not the collider found, so several colliders of one
    // vehicle tie and the first stands. Squares are enough for comparing.
    float sq = Vector3::SqrDistance(v->transform().position(), at);
    if (!best || sq < bestSq) {
      best = v;
      bestSq = sq;
    }
  }
  return best;
}

bool Drive::CanStartAbility() const {
  GameObject* v = chosen_.get();
  return v && Accepts(v);
}

// Holds him in through unforced stops, such as the one on death, until the exit has run its
// course.
bool Drive::CanStopAbility() const { return phase_ == Phase::None; }

bool Drive::StartDriving(GameObject* vehicle) {
  if (IsActive()) return false;
  if (CharacterLocomotion* c = character(); c && (!c->IsAlive() || !c->inputEnabled)) return false;
  if (vehicle) {
    IDriveSource* src = FindDriveSource(vehicle);
    // The caller may pass an object other than the vehicle's main one; it is swapped for the one
    // its drive source names.
    vehicle = src ? src->VehicleObject() : nullptr;
  } else {
    vehicle = FindVehicle();
  }
  // CanStartAbility takes no argument, so the candidate reaches it through chosen_. Both outcomes
  // below clear it again, and vehicle_ is set only once the start has succeeded.
  chosen_ = vehicle;
  if (!StartAbility()) {
    chosen_.reset();
    return false;
  }
  vehicle_ = vehicle;
  chosen_.reset();
  IDriveSource* src = Source();
  phase_ = Phase::Entering;
  timer_ = 0.f;
  door_ = false;
  // The longer time wins: an enterTime of 1 s with a vehicle delay of 2.5 s seats him after 2.5 s.
  duration_ = std::max(enterTime, src->EnteringDelay());
  if (CharacterLocomotion* c = character()) c->ClearMoveInput();
  src->EnterVehicle(gameObject());
  return true;
}

bool Drive::StopDriving() {
  if (phase_ != Phase::Seated) return false;
  IDriveSource* src = Source();
  phase_ = Phase::Exiting;
  timer_ = 0.f;
  door_ = false;
  duration_ = exitTime;
  if (src) src->ExitVehicle(gameObject());
  return true;
}

void Drive::Seat() {
  IDriveSource* src = Source();
  if (CharacterLocomotion* c = character()) c->SetInVehicle(true);
  Transform& self = gameObject()->transform();
  Transform* seat = src ? src->DriverLocation() : nullptr;
  if (seat) {
    // Parenting makes the seat carry him; zeroing the local pose then puts him exactly on it.
    self.SetParent(seat, false);
    self.SetLocalPosition({});
    self.SetLocalRotation(Quaternion::identity());
  }
  phase_ = Phase::Seated;
  if (src) src->EnteredVehicle(gameObject());
}

void Drive::StandUp() {
  Transform& self = gameObject()->transform();
  GameObject* v = vehicle_.get();
  Vector3 at = self.position();
  Quaternion yaw = Quaternion::identity();
  if (v) {
    Transform& vt = v->transform();
    Vector3 f = vt.forward();
    f.y = 0.f;
    if (f.sqrMagnitude() > 1e-4f) yaw = Quaternion::LookRotation(f.normalized());
    Transform* seat = Source() ? Source()->DriverLocation() : &vt;
    // Minus right is the vehicle's left side, exitSideOffset away from the seat.
    at = seat->position() - vt.right() * exitSideOffset;
    // Stand on whatever is below the door.
    RaycastHit hit;
    // The ray runs from 2 m above that point to 4 m below it; with no hit he keeps the seat's
    // height.
    if (Physics::Raycast(at + Vector3::up() * 2.f, Vector3::down(), hit, 6.f, searchLayers,
                         QueryTriggerInteraction::Ignore)) {
      at.y = hit.point.y + 0.02f;
    }
  }
  self.SetParent(nullptr, true);
  if (CharacterLocomotion* c = character()) {
    // This must come first: it makes the body non-kinematic again, and SetPositionAndRotation
    // zeroes the velocity only of such a body.
    c->SetInVehicle(false);
    c->SetPositionAndRotation(at, yaw);
  } else {
    self.SetPositionAndRotation(at, yaw);
  }
}

void Drive::Update() {
  switch (phase_) {
    case Phase::None:
      if (TakesInput() && Input::GetButtonDown("Enter")) StartDriving(nullptr);
      break;
    case Phase::Seated:
      if (!vehicle_) {
        // The vehicle went away under the character.
        StandUp();
        phase_ = Phase::None;
        StopAbility(true);
        break;
      }
      if (Input::GetButtonDown("Enter")) StopDriving();
      break;
    case Phase::Entering:
    case Phase::Exiting: {
      timer_ += Time::deltaTime();
      // door_ keeps this to one event per phase: with a 3 s duration it fires at the first frame
      // past 1 s.
      if (!door_ && timer_ >= duration_ / 3.f) {
        door_ = true;
        if (CharacterLocomotion* c = character()) c->OnAnimatorOpenCloseDoor.Raise();
      }
      if (timer_ < duration_) break;
      if (phase_ == Phase::Entering) {
        if (!vehicle_) {
          phase_ = Phase::None;
          StopAbility(true);
          break;
        }
        Seat();
      } else {
        IDriveSource* src = Source();
        StandUp();
        // The phase is None before StopAbility runs, so AbilityStopped returns early and doesn't
        // stand him up or tell the vehicle a second time.
        phase_ = Phase::None;
        if (src) src->ExitedVehicle(gameObject());
        vehicle_.reset();
        StopAbility(true);
      }
      break;
    }
  }
}

void Drive::AbilityStopped(bool force) {
  if (!force || phase_ == Phase::None) return;
  // Forced out (a cut-scene, the ability switched off): leave at once, still telling the vehicle
  // in order.
  IDriveSource* src = Source();
  Phase was = phase_;
  phase_ = Phase::None;
  // In Exiting the vehicle has already had this call from StopDriving, so it isn't repeated.
  if (src && was != Phase::Exiting) src->ExitVehicle(gameObject());
  // While Entering he was never attached to the seat, so there is nothing to stand up from and he
  // stays where he is.
  if (was != Phase::Entering) StandUp();
  if (src) src->ExitedVehicle(gameObject());
  vehicle_.reset();
}

const MethodTable& Drive::Methods() const {
  static const MethodTable table(&Ability::Methods(), {
      {"StartDriving", &Drive::EnterByName},
      {"StopDriving", &Drive::ExitByName},
  });
  return table;
}

}  // namespace pd
