/*
 * Listens to a character's Health and turns damage into a reaction and death into a corpse.
 * OnDamage plays the hurt voice and wakes whichever fighting component the character has. OnDeath
 * sends the death messages and calls Fall, which switches the components off, moves the figure to
 * an object of its own and destroys the character. The flag fallen_ lets this happen once and
 * shuts out later damage.
 */
#include "combat/CombatCasualty.h"

#include <vector>

#include "combat/CarDriverBehvaior.h"
#include "combat/EnemyHitBehvaior.h"
#include "combat/GunmanSenses.h"
#include "combat/HitBehvaior.h"
#include "combat/MEnemyAI.h"
#include "combat/MEnemyFOV.h"
#include "combat/MTargetEnemeyAI.h"
#include "combat/ShotTracer.h"
#include "combat/StandShooting.h"
#include "combat/TargetFOV.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

namespace {
template <class C>
void Off(pd::GameObject* go) {
  if (C* c = go->GetComponent<C>()) c->SetEnabled(false);
}
}  // namespace

void CombatCasualty::OnEnable() {
  auto* health = GetComponent<pd::Health>();
  // Kept so that OnDisable unsubscribes from the same Health it subscribed to.
  health_ = pd::Ref<pd::Health>(health);
  if (!health) return;
  health->OnDamage.Subscribe(this, &CombatCasualty::OnDamage);
  health->OnDeath.Subscribe(this, &CombatCasualty::OnDeath);
}

void CombatCasualty::OnDisable() {
  if (pd::Health* health = health_.get()) {
    health->OnDamage.Unsubscribe(this, &CombatCasualty::OnDamage);
    health->OnDeath.Unsubscribe(this, &CombatCasualty::OnDeath);
  }
}

void CombatCasualty::OnDamage(float, pd::Vector3, pd::Vector3, pd::GameObject*) {
  pd::Health* health = health_.get();
  // Once he is dead or no longer alive by his health, a hit brings neither a voice nor a
  // counterattack.
  if (fallen_ || !health || !health->IsAlive()) return;
  pd::GameObject* go = gameObject();
  go->SendMessage("PlayHitAudioSource");
  // A gunman already attacking, or with an attack booked, is left alone so that a burst of hits
  // does not start the attack over.
  if (auto* gunman = go->GetComponent<MEnemyAI>(); gunman && !gunman->isAttacking && !gunman->IsInvoking("AttackDelay"))
    gunman->Attack();
  // A gang member or a passer-by who is shot at fights back at once.
  if (auto* fight = go->GetComponent<EnemyHitBehvaior>(); fight && !fight->enabled()) fight->SetEnabled(true);
  if (auto* fight = go->GetComponent<HitBehvaior>(); fight && !fight->enabled()) fight->SetEnabled(true);
}

void CombatCasualty::OnDeath(pd::Vector3, pd::Vector3, pd::GameObject*) {
  if (fallen_) return;
  // Set before the messages go out, so that damage or a second death caused by them is ignored.
  fallen_ = true;
  pd::GameObject* go = gameObject();
  if (!deathMethod.empty()) go->SendMessage(deathMethod);
  go->SendMessage("PlayDieAudioSource");
  // Comes last, since it switches off the components and destroys the object that the messages are
  // sent to.
  Fall();
}

void CombatCasualty::Fall() {
  pd::GameObject* go = gameObject();
  // Each component is optional. Switching one off runs its OnDisable now, which for
  // CarDriverBehvaior stops the routines and switches off the blow volumes.
  Off<GunmanSenses>(go);
  Off<MEnemyAI>(go);
  Off<MEnemyFOV>(go);
  Off<MTargetEnemeyAI>(go);
  Off<EnemyHitBehvaior>(go);
  Off<HitBehvaior>(go);
  Off<CarDriverBehvaior>(go);
  Off<StandShooting>(go);
  if (auto* fx = go->GetComponent<ShotTracer>()) fx->Stop();
  std::vector<TargetFOV*> side;
  go->GetComponentsInChildren<TargetFOV>(side);
  for (TargetFOV* s : side) s->SetEnabled(false);
  if (auto* agent = go->GetComponent<pd::NavMeshAgent>()) agent->SetEnabled(false);
  // Bullets and the officer pass over the body.
  std::vector<pd::Collider*> colliders;
  go->GetComponents<pd::Collider>(colliders);
  for (pd::Collider* c : colliders) c->SetEnabled(false);
  go->tag.clear();
  // The body stays on the ground for a while on its own; the fighter himself is gone at once, so
  // his marker and everything that counted him let go of him.
  pd::Engine& e = engine();
  // The figure must leave the character before the Destroy below, which would take it along as a
  // child. Without a figure no corpse is left.
  if (pd::GameObject* body = figure.get()) {
    pd::GameObject* corpse = e.CreateObject(go->name + "Body");
    corpse->transform().SetPositionAndRotation(go->transform().position(), go->transform().rotation());
    pd::Transform& t = body->transform();
    t.SetParent(&corpse->transform(), false);
    // A quarter turn about x lays the upright figure flat, and the lift of 0.25 raises it off the
    // corpse object's origin.
    t.SetLocalRotation(pd::Quaternion::Euler(-90.f, 0.f, 0.f));
    t.SetLocalPosition({0.f, 0.25f, 0.f});
    std::vector<pd::ShapeRenderer*> shapes;
    body->GetComponentsInChildren<pd::ShapeRenderer>(shapes, true);
    // Each colour goes halfway to corpseColor: a red of 0.65 with the default 0.25 becomes 0.45.
    // Emissive shapes keep theirs.
    for (pd::ShapeRenderer* s : shapes)
      if (!s->emissive) s->color = pd::Color::Lerp(s->color, corpseColor, 0.5f);
    corpse_ = pd::Ref<pd::GameObject>(corpse);
    e.Destroy(corpse, corpseSeconds);
  }
  e.Destroy(go);
}

}  // namespace game
