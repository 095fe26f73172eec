/*
 * Every tenth frame, turns the marker about the vertical axis toward the player and sets its
 * height from the distance.
 */
#include "navigation/CameraDistIcon.h"

#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void CameraDistIcon::Update() {
  if (pd::Time::frameCount() % kEvery != 0) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* p = hub ? hub->player.get() : nullptr;
  if (!p) return;
  pd::Vector3 here = transform()->position();
  pd::Vector3 to = p->transform().position() - here;
  pd::Vector3 flat{to.x, 0.f, to.z};
  if (flat.sqrMagnitude() > 1e-6f) transform()->SetRotation(pd::Quaternion::LookRotation(flat));
  // One sixth of the distance, so 30 m gives 5; the default limits hold it at 3 below 18 m and at
  // 10 beyond 60 m.
  dist = pd::Mathf::Clamp(to.magnitude() / 6.f, minY, maxY);
  if (pd::ShapeRenderer* s = sp.get()) s->size = {2.5f, dist, s->size.z};
}

}  // namespace game
