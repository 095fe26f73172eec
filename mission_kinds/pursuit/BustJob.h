#pragma once
// What the chase and the complaint share: a job that may open on a cut-scene, shown while the
// intro runs and hidden (`disableCutScene`) or destroyed at its end, and that ends on the bust:
// the end cut-scene at the bust place and the busted message for 5 s, then the job's own ending.
#include "missions/MissionFrame.h"

namespace game {

class BustJob : public MissionFrame {
 public:
  static constexpr float kEndCutSceneSeconds = 5.f;

  pd::Ref<pd::GameObject> cutScene;
  pd::Ref<pd::GameObject> endCutScene;
  bool disableCutScene = true;  // at the intro's end: hide the cut-scene (true) or destroy it

 protected:
  void ShowOpeningCutScene();
  void OnIntroEnded() override;
  // The end cut-scene and `message`; the method `done` is called when they have shown.
  void ShowEndCutScene(const char* message, const char* done);
  void HideEndCutScene();
};

}  // namespace game
