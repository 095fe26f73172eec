#pragma once
// On a jet pack: while someone flies it, his enabled feet rest on its foot points (the left by
// default); a foot that is not enabled hangs free.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class JetPackIK : public pd::Component {
 public:
  pd::Ref<pd::GameObject> LeftFootIK, RightFootIK;
  bool enableLeftFoot = true;
  bool enableRightFoot = false;
  pd::Ref<pd::GameObject> rider;

  void SetRider(pd::GameObject* who);
  void Update() override;
};

}  // namespace game
