#include "platform/vehicle/TrailerCoupling.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

Vector3 TrailerCoupling::HitchWorldPoint() const { return transform()->TransformPoint(hitchPoint); }

TrailerHitch* TrailerCoupling::FindHitch() const {
  std::vector<TrailerHitch*> hitches;
  engine().FindObjectsOfType<TrailerHitch>(hitches);
  Vector3 at = HitchWorldPoint();
  TrailerHitch* best = nullptr;
  float bestSq = couplingDistance * couplingDistance;
  for (TrailerHitch* h : hitches) {
    if (h->gameObject() == gameObject()) continue;
    float sq = Vector3::SqrDistance(h->transform()->position(), at);
    if (sq <= bestSq) {
      best = h;
      bestSq = sq;
    }
  }
  return best;
}

void TrailerCoupling::AttachTo(TrailerHitch* truckHitch) {
  if (!truckHitch) return;
  hitch = truckHitch;
  if (!coupled_) {
    coupled_ = true;
    onCoupled.Raise();
  }
}

void TrailerCoupling::Detach() {
  bool was = coupled_;
  coupled_ = false;
  hitch.reset();
  if (was) onUncoupled.Raise();
}

void TrailerCoupling::OnEnable() {
  if (TrailerHitch* h = hitch.get()) AttachTo(h);
  else AttachTo(FindHitch());
}

void TrailerCoupling::OnDisable() { Detach(); }

void TrailerCoupling::FixedUpdate() {
  if (!coupled_) {
    // Still looking: couple as soon as a truck backs its hitch onto ours.
    AttachTo(FindHitch());
    return;
  }
  TrailerHitch* h = hitch.get();
  if (!h) {
    Detach();
    return;
  }
  Rigidbody* mine = GetComponent<Rigidbody>();
  Rigidbody* truck = h->GetComponentInParent<Rigidbody>();
  Vector3 a = HitchWorldPoint();
  Vector3 b = h->transform()->position();
  Vector3 va = mine ? mine->GetPointVelocity(a) : Vector3{};
  Vector3 vb = truck ? truck->GetPointVelocity(b) : Vector3{};
  // A ball joint solved once per step: the impulse that makes the two points move together and
  // closes a share of the gap, sized by how heavy each body feels at its hitch point.
  float w = InverseMassAt(mine, a) + InverseMassAt(truck, b);
  if (w <= 0.f) return;
  float dt = Time::fixedDeltaTime();
  Vector3 impulse = ((vb - va) + (b - a) * (correction / dt)) * (softness / w);
  if (mine && !mine->isKinematic) mine->AddForceAtPosition(impulse, a, ForceMode::Impulse);
  if (truck && !truck->isKinematic) truck->AddForceAtPosition(-impulse, b, ForceMode::Impulse);
}

float TrailerCoupling::InverseMassAt(const Rigidbody* body, const Vector3& point) {
  if (!body || body->isKinematic || body->mass <= 0.f) return 0.f;
  // Turning inertia estimated from the size of the body's colliders, as a solid box.
  Bounds box{body->transform()->position(), Vector3(0.5f, 0.5f, 0.5f)};
  std::vector<Collider*> colliders;
  body->gameObject()->GetComponentsInChildren<Collider>(colliders);
  for (Collider* c : colliders) {
    if (!c->enabled() || c->isTrigger) continue;
    Bounds cb = c->bounds();
    box.Encapsulate(cb.min());
    box.Encapsulate(cb.max());
  }
  Vector3 s = box.size();
  float inertia = body->mass * (s.x * s.x + s.y * s.y + s.z * s.z) / 12.f;
  float r2 = (point - body->position()).sqrMagnitude();
  return 1.f / body->mass + r2 / std::max(inertia, 1e-3f);
}

const MethodTable& TrailerCoupling::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"Detach", &TrailerCoupling::Detach},
  });
  return table;
}

}  // namespace pd
