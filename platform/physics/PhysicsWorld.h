#pragma once
// The physics of one engine run: an EngineSystem that steps the world in the fixed phase and then
// delivers trigger and collision contacts. Made on demand by the first collider or body; game code
// talks to it through Physics, Rigidbody and Collider.
//
// Each fixed step, in order: structural changes (colliders and bodies added, removed or reshaped)
// are applied; static colliders, kinematic bodies and bodies whose transform game code moved are
// put at their transforms; the world steps by the fixed step; dynamic bodies write their poses to
// their transforms; contacts are compared with the previous step and the enter, stay and exit
// callbacks run (exits, then enters, then stays, each in a fixed order).
#include <memory>
#include <span>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace pd {

class Engine;
class Collider;
class Rigidbody;
enum class ForceMode;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  // The engine's world, made and added to the engine when missing.
  static PhysicsWorld& Of(Engine& engine);
  static PhysicsWorld* Find(Engine& engine);

  void FixedStep(Engine& engine, double dt) override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers = true;

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void IgnoreCollision(const Collider* a, const Collider* b, bool ignore);
  bool GetIgnoreCollision(const Collider* a, const Collider* b) const;

  bool Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance, int mask,
               QueryTriggerInteraction q);
  // The nearest hit of a collider that does not move with `skip`: a vehicle's wheel looks for the
  // ground past its own body without testing that body at all.
  bool RaycastPast(const Rigidbody* skip, const Vector3& origin, const Vector3& dir, RaycastHit& hit,
                   float maxDistance, int mask, QueryTriggerInteraction q);
  int RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, QueryTriggerInteraction q,
                 std::vector<RaycastHit>& out);
  // The nearest hits, one per collider, as many as `results` holds; nothing is allocated.
  int RaycastNonAlloc(const Vector3& origin, const Vector3& dir, std::span<RaycastHit> results, float maxDistance,
                      int mask, QueryTriggerInteraction q);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& dir, RaycastHit& hit, float maxDistance,
                  int mask, QueryTriggerInteraction q);
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int mask,
                    QueryTriggerInteraction q);
  int OverlapSphereAll(const Vector3& center, float radius, int mask, QueryTriggerInteraction q,
                       std::vector<Collider*>& out);

  // Ray queries answer fixed boxes from a tree of their own (on by default; off, Bullet answers
  // everything, as tests comparing the two need), and how many boxes it holds now.
  void SetStaticTree(bool on);
  int staticTreeSize() const;

  // Number of colliders and bodies in the world, and contact pairs now touching.
  int colliderCount() const;
  int bodyCount() const;
  int contactCount() const;

  // --- used by the components ----------------------------------------------------------------
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  Vector3 BodyVelocity(const Rigidbody* rb) const;
  void SetBodyVelocity(Rigidbody* rb, const Vector3& v);
  Vector3 BodyAngularVelocity(const Rigidbody* rb) const;
  void SetBodyAngularVelocity(Rigidbody* rb, const Vector3& w);
  void BodyForce(Rigidbody* rb, const Vector3& f, ForceMode mode);
  void BodyForceAtPosition(Rigidbody* rb, const Vector3& f, const Vector3& p, ForceMode mode);
  void BodyTorque(Rigidbody* rb, const Vector3& t, ForceMode mode);
  Vector3 BodyPointVelocity(const Rigidbody* rb, const Vector3& p) const;
  void BodyMove(Rigidbody* rb, const Vector3& p, const Quaternion& q);
  void BodySleep(Rigidbody* rb, bool sleep);
  bool BodySleeping(const Rigidbody* rb) const;
  // Whether an awake body or moving collider that could push this body is within `margin` of it
  // (broadphase bounds, which for a moving object cover its last step's sweep): a sleeping vehicle
  // wakes before it is hit, not in the step of the hit.
  bool BodyNearMover(const Rigidbody* rb, float margin) const;

  struct Impl;  // Bullet's side, private to PhysicsWorld.cpp

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace pd
