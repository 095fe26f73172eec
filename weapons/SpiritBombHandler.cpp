/*
 * Kills on trigger entry while Flag is set; layer 3, for example, needs bit 8 in Explodelayer.
 */
#include "weapons/SpiritBombHandler.h"

#include "platform/physics/Collider.h"
#include "weapons/Blast.h"

namespace game {

void SpiritBombHandler::OnTriggerEnter(pd::Collider* other) {
  if (!Flag || !other) return;
  pd::GameObject* go = other->gameObject();
  if ((Explodelayer & (1 << go->layer)) != 0) Blast::KillUpwards(go);
}

}  // namespace game
