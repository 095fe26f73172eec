#pragma once
// The guard at the station: he salutes while the officer is inside his volume.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class SeluteAnimPlay : public pd::Component {
 public:
  pd::Ref<pd::Animator> SeluteAnim;

  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;

 private:
  void Salute(pd::Collider* other, bool on);
};

}  // namespace game
