#include "mission_kinds/pursuit/ComplaintSpot.h"

#include "core/ZirodaController.h"
#include "missions/ZirodaBustingComplains.h"
#include "platform/core/Engine.h"

namespace game {

void ComplaintSpot::Update() {
  if (fired_) return;
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return;
  // Seated, the officer moves with his car: his own position serves either way.
  pd::Vector3 d = officer->transform().position() - transform()->position();
  d.y = 0.f;
  if (d.sqrMagnitude() > radius * radius) return;
  ZirodaBustingComplains* giver = ZirodaBustingComplains::Instance.get().get();
  if (!giver) return;
  fired_ = true;
  giver->UpdateMissionProgress();
}

}  // namespace game
