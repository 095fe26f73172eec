/*
 * Holds the class-wide night flag and raises the matching event only when it changes.
 */
#include "vehicles/DayNight.h"

namespace game {

void DayNight::Set(bool night) {
  if (isNight.get() == night) return;
  // Stored before the event is raised, so a listener that reads `isNight` sees the new value.
  isNight = night;
  night ? OnNightCome.Raise() : OnDayCome.Raise();
}

const pd::MethodTable& DayNight::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {
      {"Night", &DayNight::Night},
      {"Day", &DayNight::Day},
  });
  return table;
}

}  // namespace game
