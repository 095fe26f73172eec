#pragma once
// An enemy drone's flight. It waits over its post until the officer comes within reach of its
// throws (100 m), then closes to `standOff` metres from him, `height` above his feet, turned to
// face him, so what it throws leaves towards him. It throws (`thrower`) only while it holds that
// place: flying on into its own grenade would bring it down. When he is out of reach again it
// flies back to its post. Shot down (its health dies) it bursts into `burst` and is gone.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class QuadThrowNade;

class DroneHover : public pd::Component {
 public:
  float height = 4.5f;
  float standOff = 10.f;
  float speed = 9.f;  // m/s
  std::string burst;  // effect template shown where it is shot down
  pd::Ref<QuadThrowNade> thrower;
  static constexpr float kInPlace = 1.5f;  // metres from its place that count as holding it

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShotDown(pd::Vector3 at, pd::Vector3 force, pd::GameObject* attacker);
  pd::Vector3 post_;
  bool subscribed_ = false;
};

}  // namespace game
