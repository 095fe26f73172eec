#pragma once
// The consent service of the first scene. Simulated: consent counts as given unless a test or
// script says otherwise.
#include "platform/core/ClassWide.h"

namespace pd {

struct Consent {
  // Whether the consent service lets ads be requested.
  static inline ClassWide<bool> canRequestAds{true};
};

}  // namespace pd
