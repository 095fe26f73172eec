#include "weapons/SpiritBombHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "weapons/Blast.h"

namespace game {

void SpiritBombHandler::Start() {
  engine().Destroy(gameObject(), 3.f);
  StartCoroutine(Arm());
}

pd::Routine SpiritBombHandler::Arm() {
  co_await pd::WaitForSeconds(DelayMove);
  Flag = true;
  co_await pd::WaitForSeconds(0.1f);  // no explosion of its own: the volume does the killing
}

void SpiritBombHandler::Update() {
  if (Flag) transform()->Translate(pd::Vector3::forward() * zSpeed * pd::Time::deltaTime());
}

void SpiritBombHandler::OnTriggerEnter(pd::Collider* other) {
  if (!Flag || !other) return;
  pd::GameObject* go = other->gameObject();
  if ((Explodelayer & (1 << go->layer)) != 0) Blast::KillUpwards(go);
}

}  // namespace game
