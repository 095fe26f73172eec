#pragma once
// The volume by the gang meeting: the officer walking into it sends the two bosses running to
// their flight points and says so; it then switches itself off, so it happens once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace game {

class GangsterRunOnly;

class EnterTrigger : public pd::Component {
 public:
  static constexpr const char* kMessage = "Gangster are Running";

  pd::Ref<GangsterRunOnly> gangsterRunOnly, gangsterRunOnlySecond;
  pd::Ref<pd::GameObject> runPoint, runPointTwo;
  pd::Ref<pd::BoxCollider> boxCollider;

  void OnEnable() override;
  void OnTriggerEnter(pd::Collider* other) override;
};

}  // namespace game
