#pragma once
// A body moved by physics. Its colliders are those on its object and below it (down to the next
// Rigidbody). After each physics step the body writes its pose to the transform; when game code
// moves the transform meanwhile, the body is put there before the next step. A kinematic body is
// moved only by game code (MovePosition or the transform) and pushes dynamic bodies it meets.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass * distance / time^2, applied over the next step
  Acceleration,    // distance / time^2, applied over the next step, mass ignored
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, mass ignored
};

// Bit flags for Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  float mass = 1.f;
  float drag = 0.f;            // linear: velocity loses drag * velocity per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Velocity of the body at a world point (linear plus the spin's share).
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Moves the body (and its transform) at once; a kinematic body drags what it touches along.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  Vector3 position() const;
  Quaternion rotation() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;
};

}  // namespace pd
