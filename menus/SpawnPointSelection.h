#pragma once
// The spawn-point screen: the city map seen from above by its own camera, with a button over each
// spawn point where that point falls on the screen. Choosing one stores it (once the introductory
// mission is behind the player) and goes on to the car screen.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {

class CharacterSelection;

class SpawnPointSelection : public pd::Component {
 public:
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> largeMap;
  pd::Ref<pd::GameObject> mainCamera;
  pd::Ref<pd::GameObject> ws;  // the weapon screen
  pd::Ref<pd::Camera> cam;     // the map's camera
  std::vector<pd::Ref<pd::RectTransform>> iconsButton;
  std::vector<pd::Ref<pd::GameObject>> spawnPoints;
  pd::Ref<pd::GameObject> acceptDialog, carSelectionPanel;
  pd::Ref<CharacterSelection> cS;

 private:
  bool toCarSelection = false;

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetSpawnPoint(int index);
  void GoBackToCharacterSelection();
  void StartGame();
  void UpdateCameraPosition();
  void PlaceIcons();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
