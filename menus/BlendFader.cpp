/*
 * Copies the blend animator's state and clamped time into the cover's alpha in LateUpdate, and
 * switches the cover's object only when its visibility changes.
 */
#include "menus/BlendFader.h"

#include "platform/core/GameObject.h"

namespace game {

void BlendFader::LateUpdate() {
  pd::Animator* a = anim.get();
  if (!a) return;
  float t = pd::Mathf::Clamp01(a->normalizedTime());
  if (a->IsInState("In")) alpha_ = t;
  else if (a->IsInState("Black")) alpha_ = 1.f;
  else if (a->IsInState("Out") || a->IsInState("Out2")) alpha_ = 1.f - t;
  else alpha_ = 0.f;
  pd::Image* img = cover.get();
  if (!img) return;
  img->color.a = alpha_;
  // The "In" test shows the cover from the state's start, while alpha is still 0.
  bool shown = alpha_ > 0.001f || a->IsInState("In");
  if (img->gameObject()->activeSelf() != shown) img->gameObject()->SetActive(shown);
}

}  // namespace game
