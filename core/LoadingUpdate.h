#pragma once
// Fades the loading screen in with the load: each frame its alpha is the progress slider's value.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class LoadingUpdate : public pd::Component {
 public:
  pd::Ref<pd::Slider> progress;
  pd::Ref<pd::CanvasGroup> cg;

  void Update() override {
    pd::Slider* s = progress.get();
    pd::CanvasGroup* g = cg.get();
    if (s && g) g->alpha = s->value();
  }
};

}  // namespace game
