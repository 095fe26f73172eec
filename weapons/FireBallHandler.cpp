#include "weapons/FireBallHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "weapons/Blast.h"

namespace game {

void FireBallHandler::Start() {
  engine().Destroy(gameObject(), 2.f);
  StartCoroutine(Arm());
}

pd::Routine FireBallHandler::Arm() {
  co_await pd::WaitForSeconds(DelayMove);
  Flag = true;
  co_await pd::WaitForSeconds(0.15f);
  const pd::Vector3 at = transform()->position();
  if (!Explosion.empty() && engine().HasPrefab(Explosion)) {
    pd::GameObject* fx = engine().Instantiate(Explosion, at, pd::Quaternion::identity());
    temp1 = pd::Ref<pd::GameObject>(fx);
    if (fx) engine().Destroy(fx, 2.f);
  }
  BlastAt(at);
}

void FireBallHandler::Update() {
  if (Flag) transform()->Translate(pd::Vector3::forward() * zSpeed * pd::Time::deltaTime());
}

void FireBallHandler::BlastAt(const pd::Vector3& centre) { Blast::At(centre, radius, ExplosionTriggerLayers); }

void FireBallHandler::Struck(pd::GameObject* other) {
  if (!Flag || !other || (Explodelayer & (1 << other->layer)) == 0) return;
  BlastAt(other->transform().position());
  Flag = false;
  engine().Destroy(gameObject());
}

void FireBallHandler::OnCollisionEnter(const pd::Collision& c) { Struck(c.gameObject); }
void FireBallHandler::OnTriggerEnter(pd::Collider* other) { Struck(other ? other->gameObject() : nullptr); }

}  // namespace game
