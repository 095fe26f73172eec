#pragma once
// How a fighter takes hits and dies, on the character beside its health. A hit plays the hurt
// voice and makes the fighter turn on the officer (a gunman attacks, a gang member or a civilian
// starts fighting). The death calls the fighter's death operation once (`deathMethod`, "Dead" for
// the gunmen), plays the death voice, stops everything that made it act and lays the figure on the
// ground, where it stays for `corpseSeconds` before it is taken away.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Health;
}

namespace game {

class CombatCasualty : public pd::Component {
 public:
  std::string deathMethod = "Dead";
  pd::Ref<pd::GameObject> figure;  // what falls over (the body's shapes)
  float corpseSeconds = 12.f;
  pd::Color corpseColor{0.25f, 0.05f, 0.05f, 1.f};

  bool fallen() const { return fallen_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDamage(float amount, pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  void OnDeath(pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  void Fall();
  pd::Ref<pd::Health> health_;
  bool fallen_ = false;
};

}  // namespace game
