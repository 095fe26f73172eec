/*
 * Checks which sound wins when the sound board's operations compete for its audio channels. Some
 * operations replace a channel's clip and play it, others lay a one shot over it, and some do
 * nothing while a channel is busy. The first fixture follows single situations over time with
 * clips of known length. The second runs tables of operations, given as member pointers, against a
 * board wired inside each test.
 */
#include <gtest/gtest.h>

#include "core/MAudioManager.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

// A board with only four channels and a few clips wired. The radio and crash channels and the
// explosion clips stay unset, which the last test of this fixture relies on.
class SoundBoardTest : public pd::testing::EngineTest {
 protected:
  SoundBoardTest() {
    board = Make("MAudioManager")->AddComponent<MAudioManager>();
    auto source = [&](const char* name) { return pd::Ref<pd::AudioSource>(Make(name)->AddComponent<pd::AudioSource>()); };
    board->dieAudioSource = source("voice");
    board->audioSource = source("general");
    board->hornAudioSource = source("horn");
    board->pistolAudioSource = source("pistol");
    // The lengths matter: the tests run time just past or partway through a clip to find its
    // channel free or busy.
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
  // Together with the three frames above, this takes the 2 s death cry past its end, so the voice
  // channel is free again.
  RunFor(2.0);
  board->PlayMenHurtAudio();
  // Either of the two hurt clips may be picked, so the test asks only that the death cry was
  // replaced.
  EXPECT_NE(voice()->clip->name, "die");
  // No time has passed since the hurt cry began, so this death cry has to cut it off rather than
  // wait.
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
  // Half of the 1 s horn clip, so the channel is still busy at the second press.
  RunFor(0.5);
  float into = horn->time();
  // Were the horn started again, its time would fall back to 0 instead of staying at `into`.
  board->PlayCarHorn();
  EXPECT_FLOAT_EQ(horn->time(), into) << "a second horn does not restart the first";
}

TEST_F(SoundBoardTest, WastedJingleIsHeardMutedAndTheVoiceFollowsTheVolumeAgainAfterwards) {
  // The listener volume is static and shared by all sources; at 0 everything is mute except what
  // ignores it.
  pd::AudioListener::volume = 0.f;
  board->PlayerWasted();
  ASSERT_FALSE(voice()->oneShots().empty());
  EXPECT_EQ(voice()->oneShots().back().clip->name, "wasted");
  EXPECT_TRUE(voice()->oneShots().back().ignoreListenerVolume);
  // The death dialog stops game time; the jingle still ends on real time.
  pd::Time::SetTimeScale(0.f);
  // 2 s into the 3 s jingle the voice source must still ignore the listener volume.
  RunFor(2.0);
  EXPECT_TRUE(voice()->ignoreListenerVolume);
  // That makes 3.1 s in all, just past the end of the jingle, so the source must have gone back to
  // obeying the volume.
  RunFor(1.1);
  EXPECT_FALSE(voice()->ignoreListenerVolume);
  board->PlayMenHurtAudio();
  EXPECT_EQ(voice()->EffectiveVolume(), 0.f) << "later cries obey mute again";
}

TEST_F(SoundBoardTest, PistolWaitsForTheGeneralChannelAndEmptyListsSkip) {
  // The dialog sound keeps the general channel busy for 1 s. The pistol has a channel of its own,
  // but it is the general one that holds the shot back.
  board->DialogOpenAudio();
  board->ShootPistol();
  EXPECT_TRUE(board->pistolAudioSource->oneShots().empty());
  // Once the 1 s dialog clip has run out, the same call gets through.
  RunFor(1.1);
  board->ShootPistol();
  EXPECT_EQ(board->pistolAudioSource->oneShots().size(), 1u);

  board->PlayCarExplosionClip();  // no explosion clips in this scene
  // The dialog clip has ended but is still set on the channel, so its name shows that the empty
  // list replaced nothing.
  EXPECT_EQ(board->audioSource->clip->name, "dialog");
  // The skipped operation leaves a log entry that names the empty list.
  EXPECT_TRUE(engine().log().Contains("explosionClips"));
  board->StopRadio();      // no radio source: nothing happens
  // Neither the crash channel nor its clips are set; the test passes as long as the call returns.
  board->PlayerCrashAudio();
}

// Every operation of the board: the channel it uses, the clip, and whether it replaces the channel's
// clip (set and play) or overlays it (one shot).
class SoundBoardRulesTest : public pd::testing::EngineTest {};

TEST_F(SoundBoardRulesTest, EachOperationUsesItsChannelClipAndMode) {
  auto* board = Make("MAudioManager")->AddComponent<MAudioManager>();
  using Src = pd::Ref<pd::AudioSource> MAudioManager::*;
  // Takes a pointer to a data member, so one helper can fill any of the board's channels, and the
  // tables below can name a channel the same way.
  auto wire = [&](Src member, const char* name) {
    board->*member = pd::Ref<pd::AudioSource>(Make(name)->AddComponent<pd::AudioSource>());
  };
  wire(&MAudioManager::audioSource, "general");
  wire(&MAudioManager::rifleAudioSource, "rifle");
  wire(&MAudioManager::dieAudioSource, "voice");
  wire(&MAudioManager::extraAudioSource, "extra");
  wire(&MAudioManager::radioAudioSource, "radio");
  wire(&MAudioManager::hornAudioSource, "horn");
  wire(&MAudioManager::carCrashSource, "crash");
  wire(&MAudioManager::pistolAudioSource, "pistol");
  // Each list gets exactly one clip, so an operation that picks from a list has only one possible
  // result and the table can name it.
  auto one = [](const char* name) { return pd::MakeClip(name, 1.f); };
  board->menDieClips = {one("menDie")};
  board->womenDieClips = {one("womenDie")};
  board->menHurtClips = {one("menHurt")};
  board->womeHurtClips = {one("womenHurt")};
  board->explosionClips = {one("explosion")};
  board->doorCarOpenClips = {one("doorOpen")};
  board->doorCarCloseClips = {one("doorClose")};
  board->hornClips = {one("hornClip")};
  board->hitEffects = {one("hit")};
  board->crashClips = {one("crashClip")};
  board->missionCompleteClip = one("missionComplete");
  board->exitCarFrictionClip = one("exitFriction");
  board->objectCollectClip = one("objectCollect");
  board->barrierOpenClip = one("barrier");
  board->cheatClip = one("cheat");
  board->rewardClip = one("reward");
  board->dialogClip = one("dialog");
  board->objectiveCompleteClip = one("objectiveComplete");
  board->speedRewardClip = one("speedReward");
  board->SFX = one("sfx");
  board->wastedClip = one("wasted");
  board->pistolShootClip = one("pistolShot");
  board->rifleShootClip = one("rifleShot");
  board->pistolReloadClip = one("pistolReload");

  enum Mode { SetAndPlay, OneShot };
  struct Case {
    // The name is kept beside the member pointer because a pointer cannot be printed usefully in a
    // failure message.
    const char* op;
    void (MAudioManager::*call)();
    Src source;
    const char* clip;
    Mode mode;
  };
  // One row per operation. The channel is not always the one its name suggests: the barrier sound
  // and the wasted jingle are one shots on the voice channel, and hit effects go to the general
  // channel.
  const Case cases[] = {
      {"PlayCarHorn", &MAudioManager::PlayCarHorn, &MAudioManager::hornAudioSource, "hornClip", SetAndPlay},
      {"PlayMenDieAudio", &MAudioManager::PlayMenDieAudio, &MAudioManager::dieAudioSource, "menDie", SetAndPlay},
      {"PlayWomenDieAudio", &MAudioManager::PlayWomenDieAudio, &MAudioManager::dieAudioSource, "womenDie", SetAndPlay},
      {"PlayMenHurtAudio", &MAudioManager::PlayMenHurtAudio, &MAudioManager::dieAudioSource, "menHurt", SetAndPlay},
      {"PlayWomenHurtAudio", &MAudioManager::PlayWomenHurtAudio, &MAudioManager::dieAudioSource, "womenHurt", SetAndPlay},
      {"PlayBarrierOpenAudio", &MAudioManager::PlayBarrierOpenAudio, &MAudioManager::dieAudioSource, "barrier", OneShot},
      {"PlayCarExplosionClip", &MAudioManager::PlayCarExplosionClip, &MAudioManager::audioSource, "explosion", SetAndPlay},
      {"DialogOpenAudio", &MAudioManager::DialogOpenAudio, &MAudioManager::audioSource, "dialog", SetAndPlay},
      {"RewardAudio", &MAudioManager::RewardAudio, &MAudioManager::audioSource, "reward", SetAndPlay},
      {"PlaySpeedReward", &MAudioManager::PlaySpeedReward, &MAudioManager::audioSource, "speedReward", SetAndPlay},
      {"OpenCarDoorClip", &MAudioManager::OpenCarDoorClip, &MAudioManager::audioSource, "doorOpen", SetAndPlay},
      {"CloseCarDoorClip", &MAudioManager::CloseCarDoorClip, &MAudioManager::audioSource, "doorClose", SetAndPlay},
      {"CheatClipPlay", &MAudioManager::CheatClipPlay, &MAudioManager::audioSource, "cheat", SetAndPlay},
      {"PlayExitCarFrictionClip", &MAudioManager::PlayExitCarFrictionClip, &MAudioManager::extraAudioSource,
       "exitFriction", SetAndPlay},
      {"PlayMissionCompleteAudio", &MAudioManager::PlayMissionCompleteAudio, &MAudioManager::extraAudioSource,
       "missionComplete", OneShot},
      {"PlayObjectCollectedAudio", &MAudioManager::PlayObjectCollectedAudio, &MAudioManager::extraAudioSource,
       "objectCollect", OneShot},
      {"PlayObjectCompleteAudio", &MAudioManager::PlayObjectCompleteAudio, &MAudioManager::extraAudioSource,
       "objectiveComplete", OneShot},
      {"PlayerCrashAudio", &MAudioManager::PlayerCrashAudio, &MAudioManager::carCrashSource, "crashClip", SetAndPlay},
      {"PlayerWasted", &MAudioManager::PlayerWasted, &MAudioManager::dieAudioSource, "wasted", OneShot},
      {"ShootPistol", &MAudioManager::ShootPistol, &MAudioManager::pistolAudioSource, "pistolShot", OneShot},
      {"ShootRifle", &MAudioManager::ShootRifle, &MAudioManager::rifleAudioSource, "rifleShot", OneShot},
      {"ReloadPistol", &MAudioManager::ReloadPistol, &MAudioManager::pistolAudioSource, "pistolReload", OneShot},
      {"PlayHitEffects", &MAudioManager::PlayHitEffects, &MAudioManager::audioSource, "hit", SetAndPlay},
      {"PlaySFXAudio", &MAudioManager::PlaySFXAudio, &MAudioManager::audioSource, "sfx", OneShot},
  };
  // One shared clip stands on every channel before each call. It is compared as a reference, so
  // any replacement is noticed.
  const pd::ClipRef before = one("before");
  for (const Case& c : cases) {
    // Every channel silent and holding a clip of its own, so a one shot must leave it there.
    for (Src s : {&MAudioManager::audioSource, &MAudioManager::rifleAudioSource, &MAudioManager::dieAudioSource,
                  &MAudioManager::extraAudioSource, &MAudioManager::hornAudioSource, &MAudioManager::carCrashSource,
                  &MAudioManager::pistolAudioSource}) {
      (board->*s)->Stop();
      (board->*s)->clip = before;
    }
    pd::AudioSource* source = (board->*c.source).get();
    // One shots are counted before and after the call, so those left from earlier rows do not
    // matter.
    size_t shots = source->oneShots().size();
    (board->*c.call)();
    if (c.mode == SetAndPlay) {
      // Stops the test if the channel has no clip, since the next line reads the clip's name.
      ASSERT_TRUE(source->clip) << c.op;
      EXPECT_EQ(source->clip->name, c.clip) << c.op;
      EXPECT_TRUE(source->isPlaying()) << c.op;
      // Setting and playing must not add a one shot as well, or the sound would be heard twice.
      EXPECT_EQ(source->oneShots().size(), shots) << c.op;
    } else {
      EXPECT_EQ(source->clip, before) << c.op << " keeps the channel's clip";
      // Stops the test when no one shot was added; otherwise back() below would read an old entry
      // or an empty list.
      ASSERT_EQ(source->oneShots().size(), shots + 1) << c.op;
      EXPECT_EQ(source->oneShots().back().clip->name, c.clip) << c.op;
    }
  }
}

// The guarded operations leave a channel alone while it plays.
TEST_F(SoundBoardRulesTest, GuardedOperationsWaitForTheirChannel) {
  // Only the channels and clips these six operations need are wired. Every one has its clip, so
  // silence can come only from the busy channel and not from an empty list.
  auto* board = Make("MAudioManager")->AddComponent<MAudioManager>();
  auto source = [&](const char* name) {
    return pd::Ref<pd::AudioSource>(Make(name)->AddComponent<pd::AudioSource>());
  };
  board->audioSource = source("general");
  board->dieAudioSource = source("voice");
  board->hornAudioSource = source("horn");
  board->carCrashSource = source("crash");
  board->pistolAudioSource = source("pistol");
  board->menHurtClips = {pd::MakeClip("menHurt", 1.f)};
  board->womeHurtClips = {pd::MakeClip("womenHurt", 1.f)};
  board->hornClips = {pd::MakeClip("hornClip", 1.f)};
  board->crashClips = {pd::MakeClip("crashClip", 1.f)};
  board->pistolShootClip = pd::MakeClip("pistolShot", 1.f);
  board->pistolReloadClip = pd::MakeClip("pistolReload", 1.f);
  using Src = pd::Ref<pd::AudioSource> MAudioManager::*;
  // The two channels are the same for the horn, the hurt cries and the crash. They differ for the
  // pistol's shot and reload, which wait for the general channel but play on the pistol's own.
  struct Case {
    const char* op;
    void (MAudioManager::*call)();
    Src busy;    // the channel that is playing
    Src played;  // the channel the operation would use
  };
  const Case cases[] = {
      {"PlayCarHorn", &MAudioManager::PlayCarHorn, &MAudioManager::hornAudioSource, &MAudioManager::hornAudioSource},
      {"PlayMenHurtAudio", &MAudioManager::PlayMenHurtAudio, &MAudioManager::dieAudioSource,
       &MAudioManager::dieAudioSource},
      {"PlayWomenHurtAudio", &MAudioManager::PlayWomenHurtAudio, &MAudioManager::dieAudioSource,
       &MAudioManager::dieAudioSource},
      {"PlayerCrashAudio", &MAudioManager::PlayerCrashAudio, &MAudioManager::carCrashSource,
       &MAudioManager::carCrashSource},
      {"ShootPistol", &MAudioManager::ShootPistol, &MAudioManager::audioSource, &MAudioManager::pistolAudioSource},
      {"ReloadPistol", &MAudioManager::ReloadPistol, &MAudioManager::audioSource, &MAudioManager::pistolAudioSource},
  };
  // No frames run in the loop, so the busy clip cannot end before the operation is tried.
  const pd::ClipRef busyClip = pd::MakeClip("busy", 10.f);
  for (const Case& c : cases) {
    pd::AudioSource* busy = (board->*c.busy).get();
    pd::AudioSource* played = (board->*c.played).get();
    busy->clip = busyClip;
    busy->Play();
    size_t shots = played->oneShots().size();
    (board->*c.call)();
    // Both ways of getting past the guard are caught: setting a clip would change the busy one,
    // and a one shot would raise the count below.
    EXPECT_EQ(busy->clip, busyClip) << c.op << " cut the playing sound";
    EXPECT_EQ(played->oneShots().size(), shots) << c.op << " played over a busy channel";
    // The channel is freed for the next row, so that each operation is held back only by the
    // channel its own row names.
    busy->Stop();
  }
}

}  // namespace
}  // namespace game::testing
