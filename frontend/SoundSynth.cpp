/*
 * Turns a clip name and a length into mono samples by calculation alone. Synthesize hashes the
 * name for pitch, noise and syllable timing, asks VoiceFor which family of sound fits, then runs
 * that family's recipe once per sample and fades the ends. Oscillator phases and filter memory are
 * locals that carry from one sample to the next within a call, so samples must be made in order,
 * and equal arguments give equal output. The hash reads the name as given while VoiceFor ignores
 * case, so "Horn" and "horn" share a voice but can differ in pitch.
 */
#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace pd::audio {

namespace {

constexpr float kPi = 3.14159265f;

uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// White noise as a pure function of the sample index, so a clip sounds the same every time.
float HashNoise(uint32_t i, uint32_t salt) {
  // Unsigned overflow wraps by definition, which the mixing relies on. A different salt gives an
  // unrelated stream for the same index: speech uses h to h + 3 so its gate, pitch and two
  // formants vary independently.
  uint32_t x = i * 747796405u + salt * 2891336453u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  // Maps the 32-bit range to -1..1: 0 gives -1 and 2147483648 gives 0.
  return static_cast<float>(x) / 2147483648.f - 1.f;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Has(const std::string& name, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

// Phase counts whole cycles, not radians, and must not be negative: 1.25 gives 1 and 1.75 gives
// -1.
float Square(float phase) { return std::fmod(phase, 1.f) < 0.5f ? 1.f : -1.f; }
float Saw(float phase) { return 2.f * std::fmod(phase, 1.f) - 1.f; }

}  // namespace

// Words match anywhere in the name and the first group to match wins, so the order of tests
// matters: "mission_complete" is Speech because "mission" is tried before "complete".
Voice VoiceFor(std::string_view clipName) {
  std::string n = Lower(clipName);
  if (Has(n, {"siren", "alarm", "police"})) return Voice::Siren;
  if (Has(n, {"horn", "honk", "beep"})) return Voice::Horn;
  if (Has(n, {"shot", "gun", "fire", "pistol", "rifle", "bullet", "blast", "explo", "rocket", "bomb", "hit", "punch"}))
    return Voice::Shot;
  if (Has(n, {"voice", "dialog", "talk", "speech", "radio", "say", "mission", "brief", "narr", "call"}))
    return Voice::Speech;
  if (Has(n, {"click", "button", "tap", "select", "swipe"})) return Voice::Click;
  if (Has(n, {"engine", "motor", "car", "bike", "drive", "heli", "plane", "boat", "train"})) return Voice::Engine;
  if (Has(n, {"coin", "cash", "reward", "pass", "win", "rank", "unlock", "level", "pick", "complete", "success"}))
    return Voice::Chime;
  if (Has(n, {"fail", "dead", "die", "lose", "over", "death"})) return Voice::Fall;
  return Voice::Tone;
}

std::vector<float> Synthesize(std::string_view clipName, float seconds, int sampleRate, float maxSeconds) {
  // A zero or negative length still gives 0.02 s of sound. std::clamp needs maxSeconds to be at
  // least 0.02.
  float len = std::clamp(seconds, 0.02f, maxSeconds);
  auto count = static_cast<size_t>(len * static_cast<float>(sampleRate));
  std::vector<float> out(count);
  const uint32_t h = Hash(clipName);
  const Voice v = VoiceFor(clipName);
  const float sr = static_cast<float>(sampleRate);
  const float pitch = 0.85f + 0.3f * static_cast<float>(h % 1000) / 1000.f;  // each name its own pitch
  float phase = 0, phase2 = 0, lowpass = 0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / sr;
    float s = 0;
    switch (v) {
      case Voice::Horn: {
        // Two detuned square waves a third apart, softened by a one-pole filter.
        phase += 370.f * pitch / sr;
        phase2 += 466.f * pitch / sr;
        float raw = 0.5f * (Square(phase) + Square(phase2));
        lowpass += 0.25f * (raw - lowpass);
        s = 0.5f * lowpass;
        break;
      }
      case Voice::Shot: {
        // A crack of noise with a thump under it, dying away fast.
        float env = std::exp(-t * 18.f);
        float thump = std::sin(2 * kPi * 70.f * pitch * t) * std::exp(-t * 10.f);
        s = 0.8f * env * HashNoise(static_cast<uint32_t>(i), h) + 0.6f * thump;
        break;
      }
      case Voice::Siren: {
        float sweep = 650.f + 350.f * std::sin(2 * kPi * 0.6f * t);
        // The changing frequency is summed into the phase, so the pitch glides without jumps in
        // the wave.
        phase += sweep * pitch / sr;
        s = 0.35f * std::sin(2 * kPi * phase) + 0.1f * Saw(phase);
        break;
      }
      case Voice::Speech: {
        // Syllables: a buzzing glottal tone through two moving formants, with gaps between words.
        float syllable = 0.16f + 0.06f * static_cast<float>((h >> 8) % 5) / 5.f;
        auto k = static_cast<uint32_t>(t / syllable);
        float within = std::fmod(t, syllable) / syllable;
        // Noise above -0.6 covers four fifths of its range, so about one syllable in five is
        // silent. The half sine is zero at both ends of a syllable, which hides the jump to the
        // next pitch and formants.
        float gate = (HashNoise(k, h) > -0.6f) ? std::sin(kPi * within) : 0.f;
        float f0 = (120.f + 60.f * static_cast<float>(h % 3)) * pitch * (1.f + 0.08f * HashNoise(k, h + 1));
        phase += f0 / sr;
        float buzz = Saw(phase);
        float f1 = 500.f + 300.f * HashNoise(k, h + 2), f2 = 1500.f + 500.f * HashNoise(k, h + 3);
        float formant = 0.6f * std::sin(2 * kPi * f1 * t) + 0.3f * std::sin(2 * kPi * f2 * t);
        lowpass += 0.2f * (buzz * (0.5f + 0.5f * formant) - lowpass);
        s = 0.9f * gate * lowpass;
        break;
      }
      case Voice::Click:
        s = 0.5f * std::sin(2 * kPi * 1400.f * pitch * t) * std::exp(-t * 60.f);
        break;
      case Voice::Engine: {
        phase += (55.f + 10.f * std::sin(2 * kPi * 3.f * t)) * pitch / sr;
        float raw = Saw(phase) + 0.3f * HashNoise(static_cast<uint32_t>(i), h);
        lowpass += 0.08f * (raw - lowpass);
        s = 0.6f * lowpass;
        break;
      }
      case Voice::Chime: {
        // A rising arpeggio of bell tones.
        static const float kSteps[4] = {1.f, 1.26f, 1.5f, 2.f};
        // Short clips squeeze the notes so that all four fit: 0.2 s gives steps of 0.05 s. Past
        // the fourth note n stays at 3 and that note rings on.
        float step = std::min(0.12f, len / 4.f);
        int n = std::min(3, static_cast<int>(t / step));
        float local = t - static_cast<float>(n) * step;
        s = 0.4f * std::sin(2 * kPi * 880.f * pitch * kSteps[n] * t) * std::exp(-local * 6.f);
        break;
      }
      case Voice::Fall: {
        float f = 440.f * pitch * std::exp(-t * 1.2f);
        phase += f / sr;
        s = 0.4f * std::sin(2 * kPi * phase) + 0.1f * Square(phase);
        break;
      }
      case Voice::Tone: {
        phase += (300.f + static_cast<float>(h % 400)) / sr;
        s = 0.3f * std::sin(2 * kPi * phase) * std::exp(-t * 3.f);
        break;
      }
    }
    // Fades of 5 ms at both ends so nothing clicks.
    float fade = std::min({1.f, t / 0.005f, (len - t) / 0.005f});
    // The first sample has t = 0 and is therefore silent. The max stops a rounding error at the
    // end from turning the fade negative.
    out[i] = std::clamp(s * std::max(0.f, fade), -1.f, 1.f);
  }
  return out;
}

}  // namespace pd::audio
