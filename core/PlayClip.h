#pragma once
// Puts a clip on a sound source and plays it (looping or not, when told); a missing source or an
// empty clip plays nothing.
#include "platform/audio/Audio.h"

namespace game {

inline void PlayClip(pd::AudioSource* source, const pd::ClipRef& clip) {
  if (!source || !clip) return;
  source->clip = clip;
  source->Play();
}

inline void PlayClip(pd::AudioSource* source, const pd::ClipRef& clip, bool loop) {
  if (!source || !clip) return;
  source->loop = loop;
  PlayClip(source, clip);
}

}  // namespace game
