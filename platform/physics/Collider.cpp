/*
 * Ties colliders to the physics world and works out their bodies and bounds. Enabling a collider
 * registers it with its engine's world, and disabling takes it out again. Each shape supplies a
 * local box, which bounds() carries into world space.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own object; a body that isn't running is passed over and the
  // search goes on upwards.
  for (const Transform* t = &gameObject()->transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = gameObject()->transform();
  Bounds local = LocalBounds();
  Vector3 scale = t.lossyScale();
  Quaternion rot = t.rotation();
  Vector3 pos = t.position();
  Vector3 lo = local.min(), hi = local.max();
  // Begins as a point at the transformed centre; the corners then widen it. The bits of i pick low
  // or high per axis, so i = 5 means high x, low y, high z.
  Bounds out{pos + rot * Vector3::Scale(local.center, scale), {}};
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    out.Encapsulate(pos + rot * Vector3::Scale(corner, scale));
  }
  return out;
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).AddCollider(this); }

void Collider::OnDisable() {
  // Find may return null, and then there is nothing to unregister from.
  if (PhysicsWorld* w = PhysicsWorld::Find(engine())) w->RemoveCollider(this);
}

Bounds CapsuleCollider::LocalBounds() const {
  Vector3 e{radius, radius, radius};
  // Never less than the radius: radius 0.5 with height 0.6 still gives a half length of 0.5.
  float half = std::max(height * 0.5f, radius);
  if (direction == 0) e.x = half;
  else if (direction == 2) e.z = half;
  else e.y = half;
  return {center, e};
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  localBounds_ = {};
  if (!vertices_.empty()) {
    localBounds_ = {vertices_[0], {}};
    for (const Vector3& v : vertices_) localBounds_.Encapsulate(v);
  }
  // Goes up on each call, even for an empty mesh, so a reader that kept the old number can tell
  // the geometry was replaced.
  ++version_;
}

}  // namespace pd
