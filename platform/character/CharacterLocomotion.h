#pragma once
// The officer on foot: a capsule on a physics body, moved by the input axes "Horizontal" and
// "Vertical" (relative to the look source's heading when one is set, else to the world), "Run"
// held to run, "Jump" pressed to jump. Each physics step it checks the ground under the feet,
// walks up slopes up to maxSlopeAngle and onto steps up to maxStepHeight, and leaves walls to the
// physics (the capsule cannot pass through them). The object's origin is at the feet.
//
// A dead character (its Health at zero) and a character whose input is off (inputEnabled false, or
// seated in a vehicle) take no input and stand still.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;
class CapsuleCollider;
class Health;
class Collider;

class CharacterLocomotion : public Component {
 public:
  float walkSpeed = 2.5f;
  float runSpeed = 6.f;
  float turnSpeed = 720.f;          // degrees per second towards the direction of travel
  float jumpSpeed = 5.f;
  float maxSlopeAngle = 45.f;
  float maxStepHeight = 0.4f;
  float groundCheckDistance = 0.25f;
  float airControl = 0.3f;          // share of the input that steers in the air
  int groundLayers = ~(1 << 2);     // what counts as ground and wall for the checks
  bool inputEnabled = true;
  Ref<GameObject> lookSource;       // the camera whose heading "forward" follows

  // The character's animation event that opens and closes a vehicle door (Drive fires it).
  Event<> OnAnimatorOpenCloseDoor;

  // Creates the capsule and the body when the object has none (radius, height).
  void SetupBody(float radius = 0.35f, float height = 1.8f);

  bool IsAlive() const;
  bool TakesInput() const;
  bool grounded() const { return grounded_; }
  Vector3 groundNormal() const { return groundNormal_; }
  Vector3 velocity() const;
  // Horizontal speed in metres per second.
  float speed() const;
  bool inVehicle() const { return inVehicle_; }

  // Stops every active ability of this character (see Ability::StopAbility for `force`).
  void StopAllAbilities(bool force);
  // Puts the character somewhere at once, at rest.
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // Called by Drive: a seated character is carried by the vehicle and has no body of its own.
  void SetInVehicle(bool seated);

  // Sets the move input directly (tests, cut-scenes); overrides the axes while set.
  void SetMoveInput(const Vector2& input) {
    moveOverride_ = input;
    hasMoveOverride_ = true;
  }
  void ClearMoveInput() { hasMoveOverride_ = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  void OnDied(Vector3 position, Vector3 force, GameObject* attacker);
  bool CastDown(const Vector3& origin, float distance, Vector3& point, Vector3& normal) const;
  bool CastAlong(const Vector3& origin, const Vector3& dir, float distance) const;
  bool IsOwnCollider(const Collider* c) const;
  void StopAllByName(bool force) { StopAllAbilities(force); }

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<Health> health_;
  float radius_ = 0.35f;
  float height_ = 1.8f;
  bool grounded_ = false;
  Vector3 groundNormal_ = Vector3::up();
  bool inVehicle_ = false;
  bool jumpQueued_ = false;
  Vector2 moveOverride_;
  bool hasMoveOverride_ = false;
};

}  // namespace pd
