#pragma once
// Shows or hides an object the caller holds by reference (or the object of a held component); one
// that is gone, or was never set, is passed over, as every missing reference is.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

inline void SetActive(const pd::Ref<pd::GameObject>& go, bool on) {
  if (pd::GameObject* g = go.get()) g->SetActive(on);
}

template <class C>
inline void SetActive(const pd::Ref<C>& component, bool on) {
  if (C* c = component.get()) c->gameObject()->SetActive(on);
}

}  // namespace game
