#pragma once
// On the large map: flat bright discs over the officer, the mission givers and the job targets, sized
// to stay the same on screen at any zoom. It sits on the map camera, so it only runs while the map
// is open; its discs are made once and shown only then.
#include <vector>

#include "navigation/MapTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

class MapMarkers : public pd::Component {
 public:
  pd::Ref<pd::GameObject> destinationMarker;
  pd::Color officerColor = pd::Color::white();
  pd::Color giverColor{0.3f, 1.f, 0.35f, 1.f};
  pd::Color targetColor{1.f, 0.8f, 0.15f, 1.f};
  float pixels = 14.f;  // a disc's size on screen
  // The officer's disc first, then one per possible mark.
  std::vector<pd::Ref<pd::ShapeRenderer>> discs;

  // Makes the discs (call from the scene build).
  void MakeDiscs(pd::Engine& e);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ShowAll(bool show);
  MapTargets targets_;
};

}  // namespace game
