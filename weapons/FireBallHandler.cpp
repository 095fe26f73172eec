/*
 * Funnels a fireball's two endings, the fuse running out and a touch while armed, into one blast
 * call. The physics callbacks both reduce to the object struck, which must pass an armed test and
 * a layer test before it counts.
 */
#include "weapons/FireBallHandler.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "weapons/Blast.h"

namespace game {

void FireBallHandler::Fused() {
  const pd::Vector3 at = transform()->position();
  if (!Explosion.empty() && engine().HasPrefab(Explosion)) {
    pd::GameObject* fx = engine().Instantiate(Explosion, at, pd::Quaternion::identity());
    temp1 = pd::Ref<pd::GameObject>(fx);
    if (fx) engine().Destroy(fx, 2.f);
  }
  BlastAt(at);
}

void FireBallHandler::BlastAt(const pd::Vector3& centre) { Blast::At(centre, radius, ExplosionTriggerLayers); }

void FireBallHandler::Struck(pd::GameObject* other) {
  // `Explodelayer` is a bit mask: an object on layer 9 passes only if bit 9 (512) is set.
  if (!Flag || !other || (Explodelayer & (1 << other->layer)) == 0) return;
  BlastAt(other->transform().position());
  // Disarmed first, so another contact reported before the object is gone cannot blast again.
  Flag = false;
  engine().Destroy(gameObject());
}

void FireBallHandler::OnCollisionEnter(const pd::Collision& c) { Struck(c.gameObject); }
void FireBallHandler::OnTriggerEnter(pd::Collider* other) { Struck(other ? other->gameObject() : nullptr); }

}  // namespace game
