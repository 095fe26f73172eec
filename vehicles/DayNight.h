#pragma once
// Night and day as the vehicles see them: OnNightCome when night falls, OnDayCome when day comes,
// and `isNight` for a vehicle that wakes up later. The city's sky cycle announces the changes
// through Night() and Day() (a script too: "call DayNight.Night"); a change to what already holds
// announces nothing.
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class DayNight : public pd::Component {
 public:
  static inline pd::Event<> OnNightCome, OnDayCome;
  static inline pd::ClassWide<bool> isNight{false};

  static void Set(bool night);
  void Night() { Set(true); }
  void Day() { Set(false); }

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
