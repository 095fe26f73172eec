/*
 * Finds the drive source an object belongs to and keeps a vehicle's listed colliders from hitting
 * its occupant. EnterVehicle turns those collisions off and ExitedVehicle turns them back on, so
 * the two calls must be paired for the same character.
 */
#include "platform/character/IDriveSource.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace pd {

IDriveSource* FindDriveSource(GameObject* go) {
  // IDriveSource is not a Component, hence the cast across on each one; a null object gives
  // nullptr.
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* d = dynamic_cast<IDriveSource*>(c.get())) return d;
  return nullptr;
}

GameObject* DriveSource::VehicleObject() const { return gameObject(); }

Transform* DriveSource::DriverLocation() const {
  if (GameObject* at = m_DriverLocation.get()) return &at->transform();
  return transform();
}

void DriveSource::IgnoreCharacterCollisions(GameObject* character, bool ignore) {
  if (!character) return;
  std::vector<Collider*> mine;
  character->GetComponentsInChildren<Collider>(mine, true);
  for (auto& ref : m_IgnoreColliders)
    if (Collider* c = ref.get())
      for (Collider* m : mine) Physics::IgnoreCollision(c, m, ignore);
}

void DriveSource::EnterVehicle(GameObject* character) { IgnoreCharacterCollisions(character, true); }

void DriveSource::EnteredVehicle(GameObject* character) { m_Character = character; }

// Only the occupant is forgotten here; collisions stay off until ExitedVehicle, once the character
// has left.
void DriveSource::ExitVehicle(GameObject* /*character*/) { m_Character = nullptr; }

void DriveSource::ExitedVehicle(GameObject* character) {
  IgnoreCharacterCollisions(character, false);
  m_OpenedDoor = false;
}

}  // namespace pd
