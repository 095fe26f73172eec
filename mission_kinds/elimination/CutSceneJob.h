#pragma once
// An elimination job that opens with a cut-scene and voiced statements (the bank heist, the gang
// meeting): the cut-scene shows and the officer is held until the intro ends; each statement plays
// its clip; the end of the statements is the skip.
#include <vector>

#include "mission_kinds/elimination/EliminationJob.h"
#include "platform/audio/Audio.h"

namespace game {

class CutSceneJob : public EliminationJob {
 public:
  pd::Ref<pd::GameObject> cutSceneObj;
  pd::Ref<pd::AudioSource> audioSource;
  std::vector<pd::ClipRef> clips;  // one per statement, same index

 protected:
  bool EndsOnFailure() const override { return true; }
  void OnStatementShown(int index) override;
  void OnIntroEnded() override;
  void TearDownJob() override;
  // The opening: the cut-scene shown, the officer held.
  void OpenCutScene();
};

}  // namespace game
