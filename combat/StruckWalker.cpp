/*
 * Turns damage to a walker into flight or a fight. The health event reaches OnDamage, which passes
 * it to Struck if he is still alive; Struck refuses when he is already busy, otherwise asks Draw
 * and starts the matching component. The health found in OnEnable is remembered so that OnDisable
 * unsubscribes from the same one.
 */
#include "combat/StruckWalker.h"

#include "combat/HitBehvaior.h"
#include "pedestrians/PedestrianController.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void StruckWalker::Awake() {
  HitBehvaior* h = fight.get();
  if (!h) return;
  if (!h->anim.get()) h->anim = pd::Ref<pd::Animator>(GetComponent<pd::Animator>());
  h->DeclareAnimatorParameters();
}

void StruckWalker::OnEnable() {
  auto* health = GetComponent<pd::Health>();
  health_ = pd::Ref<pd::Health>(health);
  if (health) health->OnDamage.Subscribe(this, &StruckWalker::OnDamage);
}

void StruckWalker::OnDisable() {
  if (pd::Health* health = health_.get()) health->OnDamage.Unsubscribe(this, &StruckWalker::OnDamage);
}

void StruckWalker::OnDamage(float, pd::Vector3, pd::Vector3, pd::GameObject*) {
  if (pd::Health* health = health_.get(); health && health->IsAlive()) Struck();
}

// The generator is seeded at the first draw, when the object's id is at hand. With runChance at
// 0.35, about 35 strikes in 100 make him run, 22 make him shoot and 43 make him use his fists.
StruckWalker::Pick StruckWalker::Draw() {
  if (!seeded_) {
    // Shifting the index up by 20 bits keeps it apart from generations below 2^20, so two objects
    // do not share a seed by overlap.
    const pd::ObjectId id = gameObject()->id();
    rng_.InitState(engine().random().seed() * 0x9E3779B97F4A7C15ull ^ (uint64_t{id.index} << 20 | id.generation));
    seeded_ = true;
  }
  ++picks_;
  if (rng_.value() < runChance) return Pick::Run;
  // As the fighter's own draw: one in three shoots, the rest use their fists.
  return rng_.Range(0, 3) == 1 ? Pick::Shoot : Pick::Fists;
}

StruckWalker::Pick StruckWalker::Struck() {
  HitBehvaior* h = fight.get();
  auto* walk = GetComponent<PedestrianController>();
  if (!h || h->enabled() || (walk && walk->isHit)) return Pick::None;
  const Pick pick = Draw();
  if (pick == Pick::Run) {
    if (walk) walk->IAmHit();
    return pick;
  }
  if (!h->anim.get()) h->anim = pd::Ref<pd::Animator>(GetComponent<pd::Animator>());
  // The fist moves fill in just for an animator without a controller; one already set is kept.
  if (pd::Animator* a = h->anim.get(); a && pick == Pick::Fists && !a->controller) a->controller = fistMoves;
  // The choice is written before the component is enabled, so the fight starts with this pick
  // instead of drawing its own.
  h->randomBehavior = false;
  h->behaviorType = pick == Pick::Shoot ? 1 : 2;
  h->SetEnabled(true);
  return pick;
}

const pd::MethodTable& StruckWalker::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {{"Struck", &StruckWalker::StruckByName}});
  return table;
}

}  // namespace game
