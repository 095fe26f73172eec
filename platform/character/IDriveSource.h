#pragma once
// The link between the walking character and an enterable vehicle. Every vehicle the officer can
// take carries one component that implements IDriveSource; the character's Drive ability calls it
// in this order:
//
//   entering: EnterVehicle(character), the door (the character's OnAnimatorOpenCloseDoor event),
//             EnteredVehicle(character)
//   leaving:  ExitVehicle(character), the door, ExitedVehicle(character)
//
// DriveSource is a convenient base: it holds the common fields, seats and forgets the character
// and keeps the listed colliders from colliding with the character while inside.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

class GameObject;
class Transform;
class Collider;

class IDriveSource {
 public:
  virtual ~IDriveSource() = default;
  // The vehicle's object (what the character rides in).
  virtual GameObject* VehicleObject() const = 0;
  // Where the character sits; the vehicle's own transform when it names none.
  virtual Transform* DriverLocation() const = 0;
  // The character's vehicle animation id.
  virtual int AnimatorID() const { return 0; }
  // Seconds between starting to enter and being seated.
  virtual float EnteringDelay() const { return 0.f; }
  // Whether the vehicle can be entered now (a disabled drive source cannot).
  virtual bool IsAvailable() const = 0;

  virtual void EnterVehicle(GameObject* character) = 0;
  virtual void EnteredVehicle(GameObject* character) = 0;
  virtual void ExitVehicle(GameObject* character) = 0;
  virtual void ExitedVehicle(GameObject* character) = 0;
  // Bound by the vehicle to the character's door event while entering and leaving.
  virtual void OpenCloseDoor() {}
};

// The first drive source on the object or one of its parents.
IDriveSource* FindDriveSource(GameObject* go);

// A number on an object that abilities use to accept or refuse it (the drive ability takes
// vehicles marked 14, or unmarked ones).
class ObjectIdentifier : public Component {
 public:
  int ID = 0;
  ObjectIdentifier() = default;
  explicit ObjectIdentifier(int id) : ID(id) {}
};

class DriveSource : public Component, public IDriveSource {
 public:
  Ref<GameObject> m_DriverLocation;
  int m_AnimatorID = 0;
  bool m_UseCarCameraController = true;
  float m_EnteringDelay = 0.f;
  std::vector<Ref<Collider>> m_IgnoreColliders;
  Ref<GameObject> m_Character;  // the character inside, or none
  bool m_OpenedDoor = false;

  GameObject* VehicleObject() const override;
  Transform* DriverLocation() const override;
  int AnimatorID() const override { return m_AnimatorID; }
  float EnteringDelay() const override { return m_EnteringDelay; }
  bool IsAvailable() const override { return isActiveAndEnabled(); }

  void EnterVehicle(GameObject* character) override;
  void EnteredVehicle(GameObject* character) override;
  void ExitVehicle(GameObject* character) override;
  void ExitedVehicle(GameObject* character) override;
  void OpenCloseDoor() override { m_OpenedDoor = !m_OpenedDoor; }

 protected:
  // Makes (or stops making) every collider of m_IgnoreColliders ignore the character's colliders.
  void IgnoreCharacterCollisions(GameObject* character, bool ignore);
};

}  // namespace pd
