#pragma once
// A background slideshow: a random picture at the first frame, another random pick every 2 s (the
// same one may come again). No pictures: nothing is shown.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class BackScreen : public pd::Component {
 public:
  static constexpr float kInterval = 2.f;

  std::vector<std::string> backImages;  // picture names
  pd::Ref<pd::Image> rend;              // shows the picture

  void Start() override;
  void ShowRandom();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
