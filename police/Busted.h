#pragma once
// The arrest bar of a proximity bust, on the hub's `bustedObj`: each frame it fills by
// `bustedSpeed` per second while the hub's `isBusting` is set (reported by the suspect car or a
// police car through the hub's Busting) and drains while it is clear, hiding itself when empty.
// A full bar completes the car-chase call quest's bust, when such a quest runs with its car, and
// raises OnBustComplete; while a police car is reporting a bust on the officer, a full bar is his
// own arrest instead: OnOfficerBusted, and no quest is won.
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pd {
class Image;
}

namespace game {

class Busted : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<Busted>> Instace;  // the last one created

  static inline pd::Event<> OnBustComplete;
  static inline pd::Event<> OnOfficerBusted;

  float bustedSpeed = 0.25f;  // fill per second
  pd::Ref<pd::Image> bustedBar;

  void Awake() override;
  void Update() override;
};

}  // namespace game
