#pragma once
// The coupling on a trailer. Enabling it hitches the trailer to the nearest TrailerHitch (a point
// on a truck) within couplingDistance of the trailer's own hitch point, or to `hitch` when it is
// set; from then on a ball joint holds the two points together. Detach() (or disabling the
// component) uncouples.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;

// A point on a towing vehicle where a trailer can hitch.
class TrailerHitch : public Component {};

class TrailerCoupling : public Component {
 public:
  Vector3 hitchPoint{0.f, 0.8f, 4.f};  // trailer-local
  float couplingDistance = 1.5f;
  float correction = 0.2f;             // share of the gap closed each physics step
  float softness = 0.8f;               // share of the relative motion taken out each step
  Ref<TrailerHitch> hitch;             // the truck's point, set when coupled

  Event<> onCoupled;
  Event<> onUncoupled;

  bool isCoupled() const { return coupled_; }
  // Couples to this hitch now, wherever it is (the trailer is pulled to it).
  void AttachTo(TrailerHitch* truckHitch);
  void Detach();
  // The trailer's hitch point in the world.
  Vector3 HitchWorldPoint() const;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  TrailerHitch* FindHitch() const;
  static float InverseMassAt(const Rigidbody* body, const Vector3& point);
  bool coupled_ = false;
};

}  // namespace pd
