/*
 * Turns an enemy's disappearance into at most one NPCDeadCall: OnDisable and OnDestroy share
 * Report.
 */
#include "calls/SpawnEnemyLevelDeath.h"

#include "calls/INPCCallBack.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"

namespace game {

void SpawnEnemyLevelDeath::Awake() {
  if (!temp) temp = pd::Ref<pd::Health>(GetComponent<pd::Health>());
}

void SpawnEnemyLevelDeath::Report() {
  if (counted_) return;
  pd::Health* h = temp.get();
  // Returning before counted_ is set lets an enemy that was hidden alive still be counted when it
  // is killed later.
  if (!h || (h->IsAlive() && h->value() > 0.f)) return;
  counted_ = true;
  if (auto* quest = dynamic_cast<INPCCallBack*>(CallBack.get())) quest->NPCDeadCall();
}

void SpawnEnemyLevelDeath::OnDisable() { Report(); }

void SpawnEnemyLevelDeath::OnDestroy() { Report(); }

}  // namespace game
