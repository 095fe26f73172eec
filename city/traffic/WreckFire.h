#pragma once
// The fire on a wreck: its flames flicker from the moment the wreck is put down and die away over
// `burnTime` seconds, then go out until the wreck is used again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class WreckFire : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> flames;
  float burnTime = 7.f;

  void OnEnable() override;
  void Update() override;
  // 0..1: how strongly it burns now (0 once it is out).
  float strength() const { return strength_; }

 private:
  double litAt_ = 0;
  float strength_ = 0;
};

}  // namespace game
