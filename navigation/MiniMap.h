#pragma once
// The HUD minimap: a square around the officer, north up, `range` metres from its centre to its
// edge, with dots for the officer, the mission givers, the job targets, the map destination and
// the route line, and a ring on the ground while one is shown (the police's escape circle). Dots
// are made once; marks beyond the edge are pinned to it, the ring's dots beyond it are left out.
#include <vector>

#include "navigation/MapTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Widgets.h"

namespace game {

class MiniMap : public pd::Component {
 public:
  float range = 200.f;
  pd::Ref<pd::GameObject> destinationMarker;
  // The route drawn on it: the map route line when it is shown, else the route guide's line.
  pd::Ref<pd::LineRenderer> mapRoute, guideRoute;
  pd::Ref<pd::RectTransform> officerDot, destinationDot;
  std::vector<pd::Ref<pd::Image>> markDots;  // one per possible mark
  std::vector<pd::Ref<pd::Image>> routeDots;
  // A circle on the ground drawn while its object is active: centred on its position, its x scale
  // the diameter.
  pd::Ref<pd::GameObject> ring;
  std::vector<pd::Ref<pd::Image>> ringDots;
  static constexpr int kRingDots = 48;
  pd::Color ringColor{0.2f, 0.45f, 1.f, 1.f};
  pd::Color giverColor{0.3f, 1.f, 0.35f, 1.f};
  pd::Color targetColor{1.f, 0.8f, 0.15f, 1.f};

  // Makes the dots under this object (call from the scene build).
  void MakeDots(pd::Engine& e, int routeDotCount, pd::Color officer, pd::Color destination, pd::Color route);

  void LateUpdate() override;

 private:
  // Puts a dot for the world point; false when it lies beyond the edge (it is then pinned there).
  bool Place(pd::RectTransform& dot, const pd::Vector3& world, const pd::Vector3& centre) const;
  void DrawRoute(const pd::LineRenderer* line, const pd::Vector3& centre);
  void DrawRing(const pd::Vector3& centre);
  bool ringShown_ = false;
  MapTargets targets_;
};

}  // namespace game
