#pragma once
// The city's sound board: every shared sound is one named operation here, so the choice of clip,
// the channel it plays on and the rule against cutting a sound live in one place.
//   random       a clip picked uniformly from the list (an empty list skips the sound)
//   set and play replaces the source's clip and starts it, cutting what it played
//   one shot     overlays the clip without cutting
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MAudioManager : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<MAudioManager>> Instance;

  // Scene data (the scene builder fills the lists and wires the channels).
  std::vector<pd::ClipRef> menDieClips, womenDieClips, menHurtClips, womeHurtClips;
  std::vector<pd::ClipRef> explosionClips, doorCarOpenClips, doorCarCloseClips;
  pd::ClipRef missionCompleteClip, exitCarFrictionClip, objectCollectClip, barrierOpenClip, cheatClip, rewardClip,
      dialogClip, objectiveCompleteClip, speedRewardClip;
  pd::Ref<pd::AudioSource> audioSource, rifleAudioSource, dieAudioSource, extraAudioSource;
  pd::Ref<pd::AudioSource> radioAudioSource, trafficLoopSource;
  std::vector<pd::ClipRef> skidClips;
  pd::Ref<pd::AudioSource> skidAudioSource, hornAudioSource;
  std::vector<pd::ClipRef> hornClips, hitEffects;
  pd::ClipRef SFX;
  std::string activeScene;
  std::vector<pd::ClipRef> crashClips;
  pd::Ref<pd::AudioSource> carCrashSource;
  pd::ClipRef wastedClip;
  pd::Ref<pd::AudioSource> pistolAudioSource, assaultAudioSource;
  pd::ClipRef pistolShootClip, rifleShootClip, pistolReloadClip, assaultShootClip, assaultReloadClip;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void PlayCarHorn();
  void PlayMenDieAudio();
  void PlayWomenDieAudio();
  void PlayMenHurtAudio();
  void PlayWomenHurtAudio();
  void PlayBarrierOpenAudio();
  void PlayCarExplosionClip();
  void DialogOpenAudio();
  void RewardAudio();
  void PlaySpeedReward();
  void OpenCarDoorClip();
  void CloseCarDoorClip();
  void CheatClipPlay();
  void PlayExitCarFrictionClip();
  void PlayMissionCompleteAudio();
  void PlayObjectCollectedAudio();
  void PlayObjectCompleteAudio();
  void StopRadio();
  void PlayerCrashAudio();
  // The death jingle, heard while the death dialog mutes the game: the voice channel ignores the
  // listener volume until the jingle has played, then follows it again.
  void PlayerWasted();
  void ShootPistol();
  void ShootRifle();
  void ReloadPistol();
  void PlayHitEffects();
  void PlaySFXAudio();

  const pd::MethodTable& Methods() const override;

 private:
  // A random clip of the list, or nothing (logged) when the scene left it empty.
  pd::ClipRef Pick(const std::vector<pd::ClipRef>& clips, const char* list);
  pd::Routine RestoreVoiceAfterWasted();
  void RestoreVoice();

  bool voiceIgnoredBefore_ = false;  // the voice channel's own setting before the jingle
  bool wastedPlaying_ = false;
  double wastedUntil_ = 0;           // real time the last jingle ends
};

}  // namespace game
