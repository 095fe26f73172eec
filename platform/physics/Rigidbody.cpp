/*
 * Passes a body's calls on to the engine's PhysicsWorld, which holds the motion state, while the
 * component keeps its settings and a slot number. A negative physicsSlot_ means the world has no
 * body for it: velocities then read as zero, forces and velocity changes are dropped, and moves go
 * to the transform alone. Enabling hands the component to the world and disabling takes it out.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace pd {

namespace {
// Of makes a missing world, so the callers below test the slot first and a mere query does not
// create one.
PhysicsWorld& WorldOf(const Component* c) { return PhysicsWorld::Of(c->engine()); }
}  // namespace

void Rigidbody::OnEnable() { WorldOf(this).AddBody(this); }
void Rigidbody::OnDisable() {
  // Find, not Of: a disable with no world present must not create one just to remove a body from
  // it.
  if (PhysicsWorld* w = PhysicsWorld::Find(engine())) w->RemoveBody(this);
}

Vector3 Rigidbody::velocity() const { return physicsSlot_ < 0 ? Vector3{} : WorldOf(this).BodyVelocity(this); }
void Rigidbody::SetVelocity(const Vector3& v) {
  if (physicsSlot_ >= 0) WorldOf(this).SetBodyVelocity(this, v);
}
Vector3 Rigidbody::angularVelocity() const {
  return physicsSlot_ < 0 ? Vector3{} : WorldOf(this).BodyAngularVelocity(this);
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (physicsSlot_ >= 0) WorldOf(this).SetBodyAngularVelocity(this, w);
}
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (physicsSlot_ >= 0) WorldOf(this).BodyForce(this, force, mode);
}
// The slot check is left to AddForce.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(gameObject()->transform().TransformDirection(force), mode);
}
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (physicsSlot_ >= 0) WorldOf(this).BodyForceAtPosition(this, force, worldPoint, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (physicsSlot_ >= 0) WorldOf(this).BodyTorque(this, torque, mode);
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(gameObject()->transform().TransformDirection(torque), mode);
}
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return physicsSlot_ < 0 ? Vector3{} : WorldOf(this).BodyPointVelocity(this, worldPoint);
}
// BodyMove takes a whole pose, so the unchanged half is read from the transform.
void Rigidbody::MovePosition(const Vector3& p) {
  if (physicsSlot_ >= 0) WorldOf(this).BodyMove(this, p, gameObject()->transform().rotation());
  else gameObject()->transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
  if (physicsSlot_ >= 0) WorldOf(this).BodyMove(this, gameObject()->transform().position(), q);
  else gameObject()->transform().SetRotation(q);
}
Vector3 Rigidbody::position() const { return gameObject()->transform().position(); }
Quaternion Rigidbody::rotation() const { return gameObject()->transform().rotation(); }
void Rigidbody::Sleep() {
  if (physicsSlot_ >= 0) WorldOf(this).BodySleep(this, true);
}
void Rigidbody::WakeUp() {
  if (physicsSlot_ >= 0) WorldOf(this).BodySleep(this, false);
}
// Without a slot the body counts as awake.
bool Rigidbody::IsSleeping() const { return physicsSlot_ >= 0 && WorldOf(this).BodySleeping(this); }

}  // namespace pd
