/*
 * Runs two clocks from Start, life and delay plus fuse; if life is the shorter, the object is gone
 * before Fused.
 */
#include "weapons/ArmedOrb.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {

void ArmedOrb::Start() {
  engine().Destroy(gameObject(), lifeSeconds_);
  StartCoroutine(Arm());
}

pd::Routine ArmedOrb::Arm() {
  co_await pd::WaitForSeconds(DelayMove);
  Flag = true;
  co_await pd::WaitForSeconds(fuseSeconds_);
  Fused();
}

void ArmedOrb::Update() {
  if (Flag) transform()->Translate(pd::Vector3::forward() * zSpeed * pd::Time::deltaTime());
}

}  // namespace game
