#pragma once
// An enemy plane of the air-defence job: it flies straight for its move point and vanishes within 5
// of it (it got through). Shot down (its health at zero) it is gone too, and says so.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class ZeroOnePlane : public pd::Component {
 public:
  pd::Ref<pd::GameObject> movePoint;
  pd::Ref<pd::GameObject> target;
  float speed = 10.f;

  void SetValues(pd::GameObject* mPoint, pd::GameObject* t);
  bool shotDown() const { return shotDown_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnDeath(pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  float step = 0.f;
  int hitPoint = 0;
  bool shotDown_ = false;
};

}  // namespace game
