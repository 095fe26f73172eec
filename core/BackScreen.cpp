/*
 * Shows a random picture at the start and then has the engine call ShowRandom by name at a fixed
 * interval.
 */
#include "core/BackScreen.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

void BackScreen::Start() {
  if (backImages.empty()) pd::Log::Warning("background slideshow has no pictures");
  ShowRandom();
  // The name must match the entry in Methods. The first delay is a full interval, as a picture was
  // just shown.
  InvokeRepeating("ShowRandom", kInterval, kInterval);
}

void BackScreen::ShowRandom() {
  pd::Image* r = rend.get();
  if (!r || backImages.empty()) return;
  // The upper bound is left out: three pictures give 0 to 2.
  r->sprite = backImages[static_cast<size_t>(pd::Random::Range(0, static_cast<int>(backImages.size())))];
}

const pd::MethodTable& BackScreen::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"ShowRandom", &BackScreen::ShowRandom}});
  return table;
}

}  // namespace game
