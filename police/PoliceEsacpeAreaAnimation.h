#pragma once
// The escape circle's look: while shown it pulses between its colour and a lighter one; hidden,
// it is painted its colour again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class ShapeRenderer;
}

namespace game {

class PoliceEsacpeAreaAnimation : public pd::Component {
 public:
  pd::Color color{0, 0, 1, 1};
  float pulseSeconds = 1.f;
  std::vector<pd::Ref<pd::ShapeRenderer>> parts;  // what the circle is drawn with

  void Update() override;
  void OnDisable() override;

 private:
  void Paint(const pd::Color& c);
  float t_ = 0.f;
};

}  // namespace game
