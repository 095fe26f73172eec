#pragma once
// A small camera that looks at a job's objective from a set place.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MObjectiveCamera : public pd::Component {
 public:
  pd::Ref<pd::GameObject> target;
  pd::Ref<pd::GameObject> camPosition;

  void SetTarget(pd::GameObject* t, pd::GameObject* p);
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
