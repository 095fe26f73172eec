#pragma once
// A pooled wreck that replaces an exploded vehicle: its parts fly apart (the main body pushed up
// at a random point, the loose parts each pushed on its own), and seven seconds later every part
// is put back to its rest pose and the wreck returns to its holder, inactive, for the next use.
// DestructiveCar, DestructiveBike and DestructiveHeli differ in the push on the loose parts, the
// analytics event and the holder.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace pd {
class Rigidbody;
}

namespace game {

class DestructiveVehicle : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> objects;       // 0: the main body, then the loose parts
  std::vector<pd::Ref<pd::Rigidbody>> rigids;         // index for index with objects
  std::vector<pd::Ref<pd::GameObject>> realPosition;  // markers holding each part's rest pose
  float basicForce = 2000.f;
  float force = 300.f;
  float tyreforce = 300.f;
  double wait = 7.0;

  void Awake() override;
  void OnEnable() override;
  pd::Routine DisableMe();

 protected:
  // Loose parts are pushed along their own forward (true) or along world up.
  virtual bool PushPartsForward() const = 0;
  virtual const char* AnalyticsEvent() const { return nullptr; }
  virtual pd::GameObject* Holder() const = 0;
};

}  // namespace game
