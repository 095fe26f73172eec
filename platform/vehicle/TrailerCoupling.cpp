#include "platform/vehicle/TrailerCoupling.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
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
  Vector3 f = (b - a) * stiffness + (vb - va) * damping;
  if (mine && !mine->isKinematic) mine->AddForceAtPosition(f, a);
  if (truck && !truck->isKinematic) truck->AddForceAtPosition(-f, b);
}

const MethodTable& TrailerCoupling::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"Detach", &TrailerCoupling::Detach},
  });
  return table;
}

}  // namespace pd
