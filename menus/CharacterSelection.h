#pragma once
// The character screen: one officer shown at a time on the menu's stage (next and previous fade
// through the character fade, whose events change the officer), his lock text, and the way on to
// the weapon screen or back to the main menu through the black blend.
#include <vector>

#include "menus/SelectionScreen.h"

namespace game {

class CharacterSelection : public SelectionScreen {
 public:
  std::vector<pd::Ref<pd::GameObject>> charactes;        // the officers (their names are the choices)
  std::vector<pd::Ref<pd::GameObject>> charactesHolder;  // the display of each
  pd::Ref<pd::GameObject> menuPanel;
  pd::Ref<pd::Text> characterUnlockerRank;
  pd::Ref<pd::RectTransform> characterBlending;
  pd::Ref<pd::Animator> animator;  // the character fade

 private:
  bool goBackToMenu = false;

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextPlayer();
  void PreviousPlayer();
  void ActiveCharacterNext();
  void ActiveCharacterPreviouse();
  void GoBackToMenu() override;
  void UpdateCameraPosition() override;

  // Every officer's unlock keys, written where the record has none (idempotent).
  void WriteItemKeys();
  void StopDrift();

  const pd::MethodTable& Methods() const override;

 protected:
  const std::vector<pd::Ref<pd::GameObject>>& displays() const override { return charactesHolder; }
  void LockText() override;
  // The chosen officer is remembered for the next visit and plays the game.
  void Chosen() override;
};

}  // namespace game
