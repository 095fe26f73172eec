#pragma once
// The escape circle's look: a band on the ground with a low wall of light standing on it, so from
// the street it reads as a ring drawn round the officer, not a stripe across the road. While shown
// it pulses between its colour and a lighter one; hidden, it is painted its colour again. The
// circle is scaled to its diameter; the walls are kept `wallHeight` metres tall whatever the
// scale. While the large map is open the circle is lifted `mapLift` metres, clear of the streets
// it would otherwise sink into when seen from that high. It shows on the HUD minimap too.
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
  std::vector<pd::Ref<pd::GameObject>> walls;     // unit-tall boxes standing on the band
  float wallHeight = 2.5f;
  float mapLift = 3.f;
  pd::Ref<pd::GameObject> mapCamera;  // the large map's camera, found when first shown if not given

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Paint(const pd::Color& c);
  void FitWalls(float scale);
  float t_ = 0.f;
  float fittedScale_ = 0.f;
  float groundY_ = 0.f;
  bool lifted_ = false;
};

}  // namespace game
