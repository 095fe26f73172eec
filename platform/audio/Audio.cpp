#include "platform/audio/Audio.h"

#include <mutex>

#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"

namespace pd {

namespace {
// Sounds started in this engine run; a new engine starts with none.
std::vector<SoundStart>& Started() {
  static ClassWide<std::vector<SoundStart>> started;
  return started.get();
}
// Room for the most the bounded list holds at once, so starting a sound in play never grows it.
void ReserveStarted() {
  auto& v = Started();
  if (v.capacity() < 257) v.reserve(257);
}
void NoteStart(SoundStart s) {
  auto& v = Started();
  if (v.size() > 256) v.erase(v.begin(), v.begin() + 128);  // nobody drains headless
  ReserveStarted();
  v.push_back(std::move(s));
}
}  // namespace

std::vector<SoundStart> AudioSource::DrainStarted() {
  std::vector<SoundStart> out;
  out.swap(Started());
  return out;
}

void AudioSource::Awake() {
  // Taken while the scene loads rather than at the run's first sound (a radio's first ring).
  ReserveStarted();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip) return;
  startedAt_ = Time::realtimeSinceStartup();
  pausedAt_ = -1;
  if (!mute) NoteStart({clip, volume, ignoreListenerVolume, loop, startedAt_});
}

void AudioSource::Stop() {
  startedAt_ = -1;
  pausedAt_ = -1;
}

void AudioSource::Pause() {
  if (isPlaying()) pausedAt_ = Time::realtimeSinceStartup();
}

void AudioSource::UnPause() {
  if (pausedAt_ < 0 || startedAt_ < 0) return;
  startedAt_ += Time::realtimeSinceStartup() - pausedAt_;
  pausedAt_ = -1;
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  SoundStart s{oneShot, volume * volumeScale, ignoreListenerVolume, false, Time::realtimeSinceStartup()};
  // The most the list holds (taken when the source is made): later one-shots never grow it.
  if (oneShots_.capacity() < kOneShotsKept) oneShots_.reserve(kOneShotsKept);
  if (oneShots_.size() >= kOneShotsKept) oneShots_.erase(oneShots_.begin(), oneShots_.begin() + 16);
  oneShots_.push_back(s);
  if (!mute) NoteStart(s);
}

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip) return false;
  if (pausedAt_ >= 0) return false;
  if (loop) return true;
  return Time::realtimeSinceStartup() - startedAt_ < static_cast<double>(clip->length) / std::max(0.01f, pitch);
}

float AudioSource::time() const {
  if (startedAt_ < 0 || !clip) return 0.f;
  double now = pausedAt_ >= 0 ? pausedAt_ : Time::realtimeSinceStartup();
  double t = (now - startedAt_) * pitch;
  if (loop && clip->length > 0) t = std::fmod(t, static_cast<double>(clip->length));
  return static_cast<float>(t);
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.f;
  return ignoreListenerVolume ? volume : volume * AudioListener::volume.get();
}

}  // namespace pd
