#pragma once
// The city's wiring of the officer's death: the "wasted" jingle at once, and the death dialog a
// moment later, so the fall is seen before play stops.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {
class Health;
}

namespace game {

class DeathDialogOpener : public pd::Component {
 public:
  static constexpr float kOpenAfter = 2.f;

  void Start() override;
  void OnDestroy() override;
  void OpenDeadDialog();

  const pd::MethodTable& Methods() const override;

 private:
  void OnPlayerDied(pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  pd::Health* PlayerHealth() const;
};

}  // namespace game
