/*
 * Starts the bosses' flight. The collider's enabled state is the once-only flag: OnEnable sets it
 * and the player's first entry clears it.
 */
#include "mission_kinds/elimination/EnterTrigger.h"

#include "core/MessageDialog.h"
#include "mission_kinds/elimination/GangsterRunOnly.h"

namespace game {

void EnterTrigger::OnEnable() {
  if (pd::BoxCollider* box = boxCollider.get()) box->SetEnabled(true);
}

void EnterTrigger::OnTriggerEnter(pd::Collider* other) {
  pd::BoxCollider* box = boxCollider.get();
  if (!other || !other->gameObject()->CompareTag("Player") || (box && !box->enabled())) return;
  if (GangsterRunOnly* boss = gangsterRunOnly.get()) {
    // Assigned before enabling, because GangsterRunOnly::OnEnable reads runPoint for its
    // destination.
    boss->runPoint = runPoint;
    boss->SetEnabled(true);
  }
  if (GangsterRunOnly* boss = gangsterRunOnlySecond.get()) {
    boss->runPoint = runPointTwo;
    boss->SetEnabled(true);
  }
  if (box) box->SetEnabled(false);
  if (MessageDialog* m = MessageDialog::Instance.get().get()) m->ShowGeneralMessage(kMessage, 5.f);
}

}  // namespace game
