#pragma once
// A lift the officer can ride (a platform up to a roof): when it comes into play it is marked on
// the screen with the general indicator, so he can find it.
#include "platform/core/Component.h"

namespace game {

class MLift : public pd::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
