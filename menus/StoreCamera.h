#pragma once
// A glide camera of the shop: each frame it moves toward `target` by at most frame time x distance
// x 0.15 and snaps onto it when closer than 0.01 and turned less than 0.1 degrees. Nothing in the
// menu calls it today.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class StoreCamera : public pd::Component {
 public:
  pd::Ref<pd::GameObject> target;
  std::vector<pd::Ref<pd::GameObject>> targets;

  void Update() override;
  void next();
  void back();
  void check_cam(int index);

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
