/*
 * Turns the sounds the game starts into one mixed mono stream. Open starts the SDL device, whose
 * audio thread then calls Callback and Mix whenever it needs samples. The game's thread calls
 * Feed, which synthesizes a clip on first need, caches it and adds a voice. Both sides share
 * voices_, so it is read and changed under mutex_.
 */
#include "frontend/AudioOut.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "frontend/SoundSynth.h"

namespace pd::audio {

AudioOut::~AudioOut() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOut::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioOut::Callback;
  want.userdata = this;
  // The last argument allows no changes, so SDL converts for the hardware and Mix can count on
  // mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::Feed(const std::vector<SoundStart>& started, float listenerVolume) {
  if (!device_ || started.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const SoundStart& s : started) {
    if (!s.clip) continue;
    float v = s.volume * (s.ignoreListenerVolume ? 1.f : listenerVolume);
    if (v <= 0.001f) continue;
    // The length is part of the key, so clips that share a name but differ in length get their own
    // samples.
    std::string key = s.clip->name + "#" + std::to_string(s.clip->length);
    auto& samples = cache_[key];
    // A looping clip plays once through: the sources say when sounds start, not when they stop.
    if (!samples)
      samples = std::make_shared<const std::vector<float>>(Synthesize(s.clip->name, s.clip->length, rate_, s.loop ? 3.f : 6.f));
    if (voices_.size() >= 24) voices_.erase(voices_.begin());  // the oldest gives way
    voices_.push_back({samples, 0, std::min(v, 1.f) * (s.loop ? 0.5f : 1.f)});
  }
}

void AudioOut::SetPaused(bool paused) {
  if (!device_ || paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int AudioOut::playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioOut::Callback(void* self, unsigned char* stream, int bytes) {
  static_cast<AudioOut*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void AudioOut::Mix(float* out, int frames) {
  std::memset(out, 0, static_cast<size_t>(frames) * sizeof(float));
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    // With 100 samples left and 512 frames wanted, n is 100 and the rest stays silent. The
    // subtraction cannot wrap, because spent voices are erased after each mix.
    int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), s.size() - v.at));
    for (int i = 0; i < n; ++i) out[i] += s[v.at + static_cast<size_t>(i)] * v.volume * 0.6f;
    v.at += static_cast<size_t>(n);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.at >= v.samples->size(); }),
                voices_.end());
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace pd::audio
