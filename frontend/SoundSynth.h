#pragma once
// The game has no recorded sounds yet, so each clip is given a short synthesized sound of its
// length, chosen from its name: horns honk, shots crack, sirens wail, dialogs babble like a voice,
// rewards chime, failures fall. The same name always makes the same sound.
#include <string_view>
#include <vector>

namespace pd::audio {

enum class Voice { Horn, Shot, Siren, Speech, Click, Engine, Chime, Fall, Tone };

Voice VoiceFor(std::string_view clipName);
// Mono samples in -1..1 at `sampleRate`; at most `maxSeconds` long, with short fades at both ends.
std::vector<float> Synthesize(std::string_view clipName, float seconds, int sampleRate, float maxSeconds = 6.f);

}  // namespace pd::audio
