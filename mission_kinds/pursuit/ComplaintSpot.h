#pragma once
// What settles a complaint: the officer (on foot or in the car he drives) coming within `radius`
// of the offender's car. Once per run it tells the busting giver, which ends the complaint
// through its end cut-scene.
#include "platform/core/Component.h"

namespace game {

class ComplaintSpot : public pd::Component {
 public:
  float radius = 7.f;

  void OnEnable() override { fired_ = false; }
  void Update() override;

 private:
  bool fired_ = false;
};

}  // namespace game
