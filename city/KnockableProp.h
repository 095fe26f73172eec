#pragma once
// A street lamp or a hydrant that the car the player drives can knock over. Hit hard enough, a lamp
// is hidden and a broken one, snapped at its foot and leaning away from the car, lies
// in its place; a hydrant tips over and the city's one water stream bursts from it. Both come back
// after a while (a lamp after 5 s, a hydrant after 10 s), so the city stays whole. Nothing runs
// per frame: the knock comes from the collision and the return from a timed call. The broken lamp
// and the water stream are made at the knock and go at the return (a knock is rare, and the window
// sees at once that the city changed).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class KnockableProp : public pd::Component {
 public:
  enum class Kind { Lamp, Hydrant };

  Kind kind = Kind::Lamp;
  float height = 1.f;        // of the prop's box, which stands centred on the object
  pd::Vector3 boxSize;       // the box the broken lamp is drawn over
  float minSpeed = 3.f;      // m/s between the car and the prop
  float lampWait = 5.f, hydrantWait = 10.f;
  float leanDegrees = 72.f;  // how far over a knocked lamp lies

  bool knocked() const { return knocked_; }
  // Knocks the prop over away from a car moving along `towards` (level, not zero).
  void Knock(const pd::Vector3& towards);
  // Puts it back as it stood.
  void Restore();

  void OnCollisionEnter(const pd::Collision& c) override;
  const pd::MethodTable& Methods() const override;

  static constexpr const char* kBrokenLamp = "BrokenStreetLight";
  static constexpr const char* kWaterStream = "HydrantWaterStream";

 private:
  // The pose leaning `leanDegrees` away along `towards`, turned about the foot of the prop.
  void Lean(const pd::Vector3& towards, pd::Vector3& position, pd::Quaternion& rotation) const;
  pd::GameObject* MakeBrokenLamp();
  pd::GameObject* MakeWaterStream();

  bool knocked_ = false;
  pd::Vector3 restPosition_;
  pd::Quaternion restRotation_;
  pd::Ref<pd::GameObject> made_;  // the broken lamp or the water stream
};

}  // namespace game
