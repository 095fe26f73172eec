#pragma once
// The police-car screen: one car shown at a time (each with its ItemUnlockerOnRewarded, which
// stores it as the chosen car when shown), its lock text, back to the spawn-point map, and the
// start of the game.
#include <vector>

#include "menus/SelectionScreen.h"

namespace game {

class CarSelection : public SelectionScreen {
 public:
  std::vector<pd::Ref<pd::GameObject>> cars;
  pd::Ref<pd::GameObject> spawnPanel;
  pd::Ref<pd::GameObject> largeMap;
  pd::Ref<pd::Text> carUnlockerRank;
  pd::Ref<pd::GameObject> unlockEverythingPanel;
  pd::Ref<pd::GameObject> carCameraPosition, carCameraStartingPoint;

 private:
  bool goBackToSpawnSelection = false;

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextPlayer();
  void PreviousPlayer();
  void BackToSpawnSelection();
  void UpdateCameraPosition() override;
  void StartGame();

  const pd::MethodTable& Methods() const override;

 protected:
  const std::vector<pd::Ref<pd::GameObject>>& displays() const override { return cars; }
  void LockText() override;
};

}  // namespace game
