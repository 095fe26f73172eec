#pragma once
// Plays what the game's audio sources started, through SDL audio: each clip is synthesized once
// (see SoundSynth) and mixed with its volume; the listener's volume and pause apply.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace pd::audio {

class AudioOut {
 public:
  AudioOut() = default;
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // False (and the game plays silent) when no audio device opens.
  bool Open();
  // Takes the sounds started since the last frame.
  void Feed(const std::vector<SoundStart>& started, float listenerVolume);
  void SetPaused(bool paused);
  int playing() const;

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    size_t at = 0;
    float volume = 1;
  };
  static void Callback(void* self, unsigned char* stream, int bytes);
  void Mix(float* out, int frames);

  unsigned device_ = 0;
  int rate_ = 22050;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> cache_;
  bool paused_ = false;
};

}  // namespace pd::audio
