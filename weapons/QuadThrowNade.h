#pragma once
// The enemy grenade drone: whenever the officer is within 100 m and a throw is allowed, it plays
// the throw, drops a grenade at `nadeSpawnPos` and waits 5 s before the next.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class QuadThrowNade : public pd::Component {
 public:
  static constexpr float kReach = 100.f;
  static constexpr float kThrowEvery = 5.f;

  std::string nade;  // grenade template
  pd::Ref<pd::GameObject> nadeSpawnPos;
  bool allowThrow = true;
  pd::Ref<pd::Animator> animator;

  int thrown() const { return thrown_; }

  void Update() override;
  void AllowThrow() { allowThrow = true; }

  const pd::MethodTable& Methods() const override;

 private:
  int thrown_ = 0;
};

}  // namespace game
