#include <gtest/gtest.h>

#include "core/MAudioManager.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class SoundBoardTest : public pd::testing::EngineTest {
 protected:
  SoundBoardTest() {
    board = Make("MAudioManager")->AddComponent<MAudioManager>();
    auto source = [&](const char* name) { return pd::Ref<pd::AudioSource>(Make(name)->AddComponent<pd::AudioSource>()); };
    board->dieAudioSource = source("voice");
    board->audioSource = source("general");
    board->hornAudioSource = source("horn");
    board->pistolAudioSource = source("pistol");
    board->menDieClips = {pd::MakeClip("die", 2.f)};
    board->menHurtClips = {pd::MakeClip("hurt_a", 0.5f), pd::MakeClip("hurt_b", 0.5f)};
    board->hornClips = {pd::MakeClip("horn", 1.f)};
    board->wastedClip = pd::MakeClip("wasted", 3.f);
    board->pistolShootClip = pd::MakeClip("shot", 0.2f);
    board->dialogClip = pd::MakeClip("dialog", 1.f);
  }
  pd::AudioSource* voice() { return board->dieAudioSource.get(); }
  MAudioManager* board = nullptr;
};

TEST_F(SoundBoardTest, HurtCryIsDroppedWhileADeathCryPlaysButDeathCutsHurt) {
  board->PlayMenDieAudio();
  RunFrames(3);
  board->PlayMenHurtAudio();
  EXPECT_EQ(voice()->clip->name, "die");
  RunFor(2.0);
  board->PlayMenHurtAudio();
  EXPECT_NE(voice()->clip->name, "die");
  board->PlayMenDieAudio();
  EXPECT_EQ(voice()->clip->name, "die");
  EXPECT_TRUE(voice()->isPlaying());
}

TEST_F(SoundBoardTest, HornWaitsForTheHornToEnd) {
  board->PlayCarHorn();
  auto first = voice();
  (void)first;
  pd::AudioSource* horn = board->hornAudioSource.get();
  EXPECT_TRUE(horn->isPlaying());
  RunFor(0.5);
  float into = horn->time();
  board->PlayCarHorn();
  EXPECT_FLOAT_EQ(horn->time(), into) << "a second horn does not restart the first";
}

TEST_F(SoundBoardTest, WastedJingleIsHeardMutedAndTheVoiceFollowsTheVolumeAgainAfterwards) {
  pd::AudioListener::volume = 0.f;
  board->PlayerWasted();
  ASSERT_FALSE(voice()->oneShots().empty());
  EXPECT_EQ(voice()->oneShots().back().clip->name, "wasted");
  EXPECT_TRUE(voice()->oneShots().back().ignoreListenerVolume);
  // The death dialog stops game time; the jingle still ends on real time.
  pd::Time::SetTimeScale(0.f);
  RunFor(2.0);
  EXPECT_TRUE(voice()->ignoreListenerVolume);
  RunFor(1.1);
  EXPECT_FALSE(voice()->ignoreListenerVolume);
  board->PlayMenHurtAudio();
  EXPECT_EQ(voice()->EffectiveVolume(), 0.f) << "later cries obey mute again";
}

TEST_F(SoundBoardTest, PistolWaitsForTheGeneralChannelAndEmptyListsSkip) {
  board->DialogOpenAudio();
  board->ShootPistol();
  EXPECT_TRUE(board->pistolAudioSource->oneShots().empty());
  RunFor(1.1);
  board->ShootPistol();
  EXPECT_EQ(board->pistolAudioSource->oneShots().size(), 1u);

  board->PlayCarExplosionClip();  // no explosion clips in this scene
  EXPECT_EQ(board->audioSource->clip->name, "dialog");
  EXPECT_TRUE(engine().log().Contains("explosionClips"));
  board->StopRadio();      // no radio source: nothing happens
  board->PlayerCrashAudio();
}

}  // namespace
}  // namespace game::testing
