#pragma once
// The small volume panel of the city: its slider sets the listener volume, and the volume the
// dialogs restore and the next launch reads.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class settingpanel : public pd::Component {
 public:
  pd::Ref<pd::Slider> voulmeslider;

  void OnEnable() override;
  void volumesetting();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
