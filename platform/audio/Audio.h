#pragma once
// Sound: clips are data with a length; a source plays one clip at a time (isPlaying holds until the
// clip's length has passed in real time, unless it loops) and any number of one-shots. The
// listener's volume scales every source except those that ignore it. The desktop front end plays
// what the sources report; headless it is data that tests read.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"

namespace pd {

struct AudioClip {
  std::string name;
  float length = 1.f;  // seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;
inline ClipRef MakeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

// One sound started by a source, as the front end needs it to mix.
struct SoundStart {
  ClipRef clip;
  float volume = 1.f;        // source volume x one-shot scale, before the listener volume
  bool ignoreListenerVolume = false;
  bool loop = false;
  double startedAt = 0;      // real time
};

class AudioSource : public Component {
 public:
  ClipRef clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  bool ignoreListenerVolume = false;
  float spatialBlend = 0.f;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.f);
  bool isPlaying() const;
  // Seconds into the current clip.
  float time() const;
  // The volume the player hears this source's clip at: 0 when muted, scaled by the listener.
  float EffectiveVolume() const;

  // Room for the recent one-shots is taken when the source is made, with its object (a pooled
  // car's source included), so neither its first waking nor its first one-shot in play (a
  // gunman's first shot) allocates.
  AudioSource() { oneShots_.reserve(kOneShotsKept); }

  void Awake() override;
  void OnDisable() override;

  // Every sound started since the last drain (the front end mixes them).
  static std::vector<SoundStart> DrainStarted();
  const std::vector<SoundStart>& oneShots() const { return oneShots_; }

 private:
  double startedAt_ = -1;
  double pausedAt_ = -1;
  static constexpr size_t kOneShotsKept = 33;
  std::vector<SoundStart> oneShots_;  // the recent ones, for tests and the runner
};

struct AudioListener {
  // 0..1, scales every source that does not ignore it. Dialogs that stop play set it to 0.
  static inline ClassWide<float> volume{1.f};
  static inline ClassWide<bool> pause{false};
};

}  // namespace pd
