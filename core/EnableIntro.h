#pragma once
// Swaps the pre-intro for the intro when it becomes active.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class EnableIntro : public pd::Component {
 public:
  pd::Ref<pd::GameObject> intro;
  pd::Ref<pd::GameObject> preIntro;

  void OnEnable() override {
    if (pd::GameObject* i = intro.get()) i->SetActive(true);
    if (pd::GameObject* p = preIntro.get()) p->SetActive(false);
  }
};

}  // namespace game
