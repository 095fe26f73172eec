#pragma once
// The full-screen map: a top-down camera over the city. Opening it hides the camera the player is
// playing with and the on-screen controls and shows the map camera and its close button; closing
// gives them back. Open and close are bound to buttons (and the "Map" key toggles them).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class LargeMap : public pd::Component {
 public:
  static constexpr const char* kMapButton = "Map";

  pd::Ref<pd::GameObject> cam;
  pd::Ref<pd::GameObject> largeCamera;
  pd::Ref<pd::GameObject> closeButton;
  pd::Ref<pd::GameObject> playerControls;

  static inline pd::Event<> onLargeMapOpen;
  static inline pd::Event<> onLargeMapClose;

  void OpenLargeMap();
  void CloseLargeMap();
  void CloseLargeMapInMission();
  bool isOpen() const;

  void Update() override;
  const pd::MethodTable& Methods() const override;

 private:
  // The gameplay camera object of what the player is in now. On foot and in a boat it is the
  // on-foot camera's.
  pd::GameObject* GameplayCamera() const;
  void Close(bool restoreControls);
};

}  // namespace game
