/*
 * Plays the city's shared sounds on a set of sources. Sounds with several clips go through Pick
 * and then PlayClip, which ignores the null clip that Pick returns for an empty list; single clips
 * go to PlayClip or straight to PlayOneShot. The death jingle needs state across frames:
 * PlayerWasted makes the voice source ignore the listener volume, a coroutine waits on real time,
 * and RestoreVoice puts the old setting back, called from OnDisable when the object is switched
 * off first.
 */
#include "core/MAudioManager.h"

#include "core/PlayClip.h"
#include "platform/core/Engine.h"

namespace game {

using pd::AudioSource;
using pd::ClipRef;

void MAudioManager::Awake() { Instance = pd::Ref<MAudioManager>(this); }

// Taken again on each enable, so the name is that of the scene active at that moment.
void MAudioManager::OnEnable() { activeScene = engine().activeScene(); }

void MAudioManager::OnDisable() {
  // The restoring routine ends with the object; put the voice channel back now.
  if (wastedPlaying_) RestoreVoice();
}

// `list` serves only the warning, so the log tells which list the scene left empty.
ClipRef MAudioManager::Pick(const std::vector<ClipRef>& clips, const char* list) {
  if (clips.empty()) {
    pd::Log::Warning(std::string("sound board: ") + list + " is empty; sound skipped");
    return nullptr;
  }
  // The index stays in bounds only if the int Range leaves out its upper end: 3 clips must give 0,
  // 1 or 2.
  return clips[static_cast<size_t>(pd::Random::Range(0, static_cast<int>(clips.size())))];
}

void MAudioManager::PlayCarHorn() {
  AudioSource* s = hornAudioSource.get();
  // A horn still sounding is left to finish, so repeated calls do not restart it.
  if (!s || s->isPlaying()) return;
  PlayClip(s, Pick(hornClips, "hornClips"));
}

// Death cries skip the isPlaying check that the hurt cries make, so a death cuts a hurt cry set on
// the shared voice source, but not the other way round.
void MAudioManager::PlayMenDieAudio() { PlayClip(dieAudioSource.get(), Pick(menDieClips, "menDieClips")); }
void MAudioManager::PlayWomenDieAudio() { PlayClip(dieAudioSource.get(), Pick(womenDieClips, "womenDieClips")); }

void MAudioManager::PlayMenHurtAudio() {
  AudioSource* s = dieAudioSource.get();
  // Men and women share this source, so a hurt cry is dropped while any voice is still playing on
  // it.
  if (!s || s->isPlaying()) return;
  PlayClip(s, Pick(menHurtClips, "menHurtClips"));
}

void MAudioManager::PlayWomenHurtAudio() {
  AudioSource* s = dieAudioSource.get();
  if (!s || s->isPlaying()) return;
  PlayClip(s, Pick(womeHurtClips, "womeHurtClips"));
}

void MAudioManager::PlayBarrierOpenAudio() {
  // A one shot, because the voice source may be in the middle of a cry that PlayClip would cut.
  if (AudioSource* s = dieAudioSource.get()) s->PlayOneShot(barrierOpenClip);
}

// The PlayClip sounds on audioSource replace one another, so an explosion cuts a reward or door
// sound that is still running.
void MAudioManager::PlayCarExplosionClip() { PlayClip(audioSource.get(), Pick(explosionClips, "explosionClips")); }
void MAudioManager::DialogOpenAudio() { PlayClip(audioSource.get(), dialogClip); }
void MAudioManager::RewardAudio() { PlayClip(audioSource.get(), rewardClip); }
void MAudioManager::PlaySpeedReward() { PlayClip(audioSource.get(), speedRewardClip); }
void MAudioManager::OpenCarDoorClip() { PlayClip(audioSource.get(), Pick(doorCarOpenClips, "doorCarOpenClips")); }
void MAudioManager::CloseCarDoorClip() {
  PlayClip(audioSource.get(), Pick(doorCarCloseClips, "doorCarCloseClips"));
}
void MAudioManager::CheatClipPlay() { PlayClip(audioSource.get(), cheatClip); }
void MAudioManager::PlayExitCarFrictionClip() { PlayClip(extraAudioSource.get(), exitCarFrictionClip); }

void MAudioManager::PlayMissionCompleteAudio() {
  // The mission sounds are one shots, so completing an objective and the mission together lets
  // both be heard.
  if (AudioSource* s = extraAudioSource.get()) s->PlayOneShot(missionCompleteClip);
}
void MAudioManager::PlayObjectCollectedAudio() {
  if (AudioSource* s = extraAudioSource.get()) s->PlayOneShot(objectCollectClip);
}
void MAudioManager::PlayObjectCompleteAudio() {
  if (AudioSource* s = extraAudioSource.get()) s->PlayOneShot(objectiveCompleteClip);
}

void MAudioManager::StopRadio() {
  if (AudioSource* s = radioAudioSource.get()) s->Stop();
}

void MAudioManager::PlayerCrashAudio() {
  AudioSource* s = carCrashSource.get();
  // Hits that follow while a crash still sounds are dropped, which keeps a series of bumps from
  // restarting the clip.
  if (!s || s->isPlaying()) return;
  PlayClip(s, Pick(crashClips, "crashClips"));
}

void MAudioManager::PlayerWasted() {
  AudioSource* s = dieAudioSource.get();
  // Checked before anything changes: the clip's length is needed below, and without a jingle the
  // voice setting must stay as it is.
  if (!s || !wastedClip) return;
  // Saved for the first jingle only. During an overlapping call the source already ignores the
  // volume, and saving that would make RestoreVoice keep it so.
  if (!wastedPlaying_) voiceIgnoredBefore_ = s->ignoreListenerVolume;
  s->ignoreListenerVolume = true;
  s->PlayOneShot(wastedClip);
  // Real time: the death dialog stops game time while the jingle plays.
  wastedUntil_ = engine().time().realtimeSinceStartup + static_cast<double>(wastedClip->length);
  // One routine serves overlapping jingles, since it reads wastedUntil_ again after each wait.
  if (!wastedPlaying_) {
    wastedPlaying_ = true;
    StartCoroutine(RestoreVoiceAfterWasted());
  }
}

// With a 4 second jingle started at 10 s the end is 14 s; a second one at 12 s moves it to 16 s.
// The routine wakes at 14 s, finds time left and waits 2 more seconds before restoring.
pd::Routine MAudioManager::RestoreVoiceAfterWasted() {
  // A second jingle started meanwhile moves the end on.
  while (engine().time().realtimeSinceStartup < wastedUntil_)
    co_await pd::WaitForSecondsRealtime(wastedUntil_ - engine().time().realtimeSinceStartup);
  RestoreVoice();
}

void MAudioManager::RestoreVoice() {
  // Cleared even when the source is gone, so the next jingle saves the setting afresh and starts a
  // new routine.
  wastedPlaying_ = false;
  if (AudioSource* s = dieAudioSource.get()) s->ignoreListenerVolume = voiceIgnoredBefore_;
}

void MAudioManager::ShootPistol() {
  AudioSource* general = audioSource.get();
  // The pistol keeps quiet while the general source is playing; the rifle has no such check.
  if (general && general->isPlaying()) return;
  if (AudioSource* s = pistolAudioSource.get()) s->PlayOneShot(pistolShootClip);
}

void MAudioManager::ShootRifle() {
  if (AudioSource* s = rifleAudioSource.get()) s->PlayOneShot(rifleShootClip);
}

void MAudioManager::ReloadPistol() {
  AudioSource* general = audioSource.get();
  // Held back by the general source in the same way as the pistol shot.
  if (general && general->isPlaying()) return;
  if (AudioSource* s = pistolAudioSource.get()) s->PlayOneShot(pistolReloadClip);
}

void MAudioManager::PlayHitEffects() { PlayClip(audioSource.get(), Pick(hitEffects, "hitEffects")); }

void MAudioManager::PlaySFXAudio() {
  AudioSource* s = audioSource.get();
  // Both are checked first, so the source's pitch is left alone when there is nothing to play.
  if (!s || !SFX) return;
  s->pitch = pd::Random::Range(0.7f, 1.f);
  s->PlayOneShot(SFX);
}

const pd::MethodTable& MAudioManager::Methods() const {
  // Built once, on the first call, on top of the base class's table. A renamed method needs its
  // string kept if content refers to it by name.
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"PlayCarHorn", &MAudioManager::PlayCarHorn},
                                      {"PlayMenDieAudio", &MAudioManager::PlayMenDieAudio},
                                      {"PlayWomenDieAudio", &MAudioManager::PlayWomenDieAudio},
                                      {"PlayMenHurtAudio", &MAudioManager::PlayMenHurtAudio},
                                      {"PlayWomenHurtAudio", &MAudioManager::PlayWomenHurtAudio},
                                      {"PlayBarrierOpenAudio", &MAudioManager::PlayBarrierOpenAudio},
                                      {"PlayCarExplosionClip", &MAudioManager::PlayCarExplosionClip},
                                      {"DialogOpenAudio", &MAudioManager::DialogOpenAudio},
                                      {"RewardAudio", &MAudioManager::RewardAudio},
                                      {"PlaySpeedReward", &MAudioManager::PlaySpeedReward},
                                      {"OpenCarDoorClip", &MAudioManager::OpenCarDoorClip},
                                      {"CloseCarDoorClip", &MAudioManager::CloseCarDoorClip},
                                      {"CheatClipPlay", &MAudioManager::CheatClipPlay},
                                      {"PlayExitCarFrictionClip", &MAudioManager::PlayExitCarFrictionClip},
                                      {"PlayMissionCompleteAudio", &MAudioManager::PlayMissionCompleteAudio},
                                      {"PlayObjectCollectedAudio", &MAudioManager::PlayObjectCollectedAudio},
                                      {"PlayObjectCompleteAudio", &MAudioManager::PlayObjectCompleteAudio},
                                      {"StopRadio", &MAudioManager::StopRadio},
                                      {"PlayerCrashAudio", &MAudioManager::PlayerCrashAudio},
                                      {"PlayerWasted", &MAudioManager::PlayerWasted},
                                      {"ShootPistol", &MAudioManager::ShootPistol},
                                      {"ShootRifle", &MAudioManager::ShootRifle},
                                      {"ReloadPistol", &MAudioManager::ReloadPistol},
                                      {"PlayHitEffects", &MAudioManager::PlayHitEffects},
                                      {"PlaySFXAudio", &MAudioManager::PlaySFXAudio}});
  return table;
}

}  // namespace game
