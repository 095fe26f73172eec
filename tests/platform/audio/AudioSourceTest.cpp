#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/debug/AllocationCounter.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class AudioSourceTest : public EngineTest {};

// A source's first one-shot in play (a gunman's first shot long after the scene loaded) takes
// nothing from the heap, and the list of recent one-shots keeps the newest ones in order.
TEST_F(AudioSourceTest, OneShotsAllocateNothingAndKeepTheNewest) {
  auto* source = Make("gun")->AddComponent<AudioSource>();
  ClipRef shot = MakeClip("shot", 0.2f);
  RunFrames(1);
  const long before = AllocationCounter::Count();
  for (int i = 0; i < 100; ++i) source->PlayOneShot(shot, 0.01f * static_cast<float>(i));
  EXPECT_EQ(AllocationCounter::Count() - before, 0);
  ASSERT_FALSE(source->oneShots().empty());
  EXPECT_LE(source->oneShots().size(), 33u);
  EXPECT_FLOAT_EQ(source->oneShots().back().volume, 0.99f * source->volume);
  AudioSource::DrainStarted();
}

}  // namespace
}  // namespace pd::testing
