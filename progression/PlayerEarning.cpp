/*
 * The amount is not kept here: UpdateEarning reads the record afresh each time, first from Awake.
 */
#include "progression/PlayerEarning.h"

#include <string>

#include "core/RecordKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerRecord.h"

namespace game {

void PlayerEarning::Awake() {
  Instance = pd::Ref<PlayerEarning>(this);
  // Only a missing key gets the starting sum, so a player who has spent everything stays at 0.
  if (!pd::PlayerRecord::HasKey(keys::coins)) pd::PlayerRecord::SetInt(keys::coins, kStartingCoins);
  UpdateEarning();
}

void PlayerEarning::UpdateEarning() {
  if (pd::Text* t = playerEarning.get()) t->text = "$" + std::to_string(pd::PlayerRecord::GetInt(keys::coins));
}

const pd::MethodTable& PlayerEarning::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"UpdateEarning", &PlayerEarning::UpdateEarning}});
  return table;
}

}  // namespace game
