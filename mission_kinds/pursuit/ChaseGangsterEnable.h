#pragma once
// On a cut-scene object: while it plays, the gangster figures of the street are hidden (the
// cut-scene has its own); when it ends they are back.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ChaseGangsterEnable : public pd::Component {
 public:
  pd::Ref<pd::GameObject> gangster, backGangster;

  void OnEnable() override { Show(false); }
  void OnDisable() override { Show(true); }

 private:
  void Show(bool on) {
    if (pd::GameObject* g = gangster.get()) g->SetActive(on);
    if (pd::GameObject* g = backGangster.get()) g->SetActive(on);
  }
};

}  // namespace game
