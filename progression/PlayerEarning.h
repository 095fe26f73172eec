#pragma once
// The money display: "$" and the player's "coins". A new installation starts with 1000 coins,
// written on the display's first read. Whoever changes "coins" while it exists calls
// UpdateEarning().
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class PlayerEarning : public pd::Component {
 public:
  static constexpr int kStartingCoins = 1000;

  pd::Ref<pd::Text> playerEarning;
  static inline pd::ClassWide<pd::Ref<PlayerEarning>> Instance;

  void Awake() override;
  void UpdateEarning();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
