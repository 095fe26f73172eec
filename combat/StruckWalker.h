#pragma once
// What a city walker does when the officer strikes him: he runs off along his lane for ten seconds
// (`PedestrianController::IAmHit`) or turns on him as a fighter (`HitBehvaior`: a pistol shooter
// or, more often, a hand-to-hand fighter). The pick is made once per strike while he is at peace,
// from a generator of his own seeded from the run's seed and his object: a brawl in one street
// leaves the city's shared sequence of chances (traffic, skins, the gunmen) as it was.
// Nothing runs per frame: he only listens to his health.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace pd {
class Health;
struct AnimatorController;
}

namespace game {

class HitBehvaior;

class StruckWalker : public pd::Component {
 public:
  enum class Pick { None, Run, Shoot, Fists };

  float runChance = 0.35f;  // of a strike sending him running rather than fighting
  pd::Ref<HitBehvaior> fight;
  // The moves his animator takes when he fights with his fists (his blows come from them).
  std::shared_ptr<const pd::AnimatorController> fistMoves;

  // The strike: picks and starts his answer, unless he is already running or fighting (then
  // nothing is drawn: `Pick::None`). What he picked.
  Pick Struck();
  int picks() const { return picks_; }

  // His fight's animation parameters go on his walking animator here, while the city is built,
  // so the first strike that makes him fight takes nothing from the heap.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const pd::MethodTable& Methods() const override;

 private:
  void OnDamage(float amount, pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  Pick Draw();
  void StruckByName() { Struck(); }
  pd::RandomGenerator rng_;
  bool seeded_ = false;
  int picks_ = 0;
  pd::Ref<pd::Health> health_;
};

}  // namespace game
