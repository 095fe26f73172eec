#pragma once
// The full-screen black blend of the menu screens; the end of its animation calls OnEnd, which
// tells whoever waits for the blend.
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class BlackBlend : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<BlackBlend>> Instance;
  static inline pd::Event<> OnDone;

  void Awake() override { Instance = pd::Ref<BlackBlend>(this); }
  void OnEnd() {
    if (!OnDone.empty()) OnDone.Raise();
  }

  const pd::MethodTable& Methods() const override {
    static const pd::MethodTable table(&Component::Methods(), {{"OnEnd", &BlackBlend::OnEnd}});
    return table;
  }
};

}  // namespace game
