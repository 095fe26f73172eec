#pragma once
// A weapon of the weapon screen: the lengths of its three stat bars (0 to 1), its price in coins
// and the rank title of its lock text.
#include <string>

#include "platform/core/Component.h"

namespace game {

class WeaponStats : public pd::Component {
 public:
  float damage = 0.f;
  float fireRate = 0.f;
  float range = 0.f;
  int price = 0;
  int videoAdCount = 3;  // the screen reads the ad count from its own list
  std::string rank;
};

}  // namespace game
