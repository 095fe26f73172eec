#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace pd::testing {
namespace {

// What one engine run sets up does not reach the next run.
TEST(EngineRun, LayerNamesAndStartedSoundsBelongToOneRun) {
  {
    Engine first;
    LayerMask::SetLayerName(12, "Ladder");
    GameObject* go = first.CreateObject("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = MakeClip("beep", 1.f);
    source->Play();
    EXPECT_EQ(LayerMask::NameToLayer("Ladder"), 12);
  }
  Engine second;
  EXPECT_EQ(LayerMask::NameToLayer("Ladder"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4) << "the engine's own names stay";
  EXPECT_TRUE(AudioSource::DrainStarted().empty());
}

}  // namespace
}  // namespace pd::testing
