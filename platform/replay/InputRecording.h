#pragma once
// A session's input, frame by frame, with what it started from (the seed, the first scene and the
// saved record), so that it plays again without a window to the same state.
//
// The file is text, one entry a line, written as the session goes so that a crash leaves it whole
// up to the last frame:
//   pd-input 1                 the format
//   seed 7                     the generator's seed
//   scene Consent              the scene the session started in ("" when a script chose)
//   record int 1500 coins      the saved record as it was at the start (also: record float V KEY)
//   axis 0.5 Mouse X           input given before the next frame (also: button 0|1 NAME,
//   mouse X Y, touches N ID X Y DX DY PHASE ..., clear); names are the rest of the line
//   tap Canvas/Start           a click on the button of that object (its path from the root)
//   step 0.0333333             the engine steps a frame of that many seconds
// Numbers are written so that they read back to the same bits.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace pd {

class Engine;
class GameObject;

// Writes the session's recording while it plays: attach it to the engine before the first frame.
class InputRecorder : public InputObserver {
 public:
  // Opens FILE and writes the header from the engine's seed and record. ok() tells whether it could.
  InputRecorder(Engine& engine, const std::string& file, uint64_t seed, const std::string& startScene);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool ok() const { return out_.good(); }
  const std::string& path() const { return path_; }

  void OnAxis(std::string_view name, float value) override;
  void OnButton(std::string_view name, bool pressed) override;
  void OnTouches(const std::vector<Touch>& touches) override;
  void OnMouse(Vector2 position) override;
  void OnClearAll() override;
  void OnTap(const Button& button) override;
  void OnFrame(double realDelta) override;

 private:
  Engine& engine_;
  std::string path_;
  std::ofstream out_;
};

// A recording read back, and played into an engine.
class InputReplay {
 public:
  struct RecordEntry {
    std::string key;
    bool isFloat = false;
    int i = 0;
    float f = 0;
  };
  // False with "LINE: what was expected" when the text is not a recording.
  static bool Parse(const std::string& text, InputReplay& out, std::string& error);

  uint64_t seed() const { return seed_; }
  const std::string& startScene() const { return startScene_; }
  const std::vector<RecordEntry>& record() const { return record_; }
  int frameCount() const { return frames_; }

  // Puts the recorded start record into the engine's record.
  void RestoreRecord(Engine& engine) const;
  // Gives the input of the next frame and steps it. False when the recording has no more frames.
  // A tap whose button is gone or not interactable is reported in `warning` and skipped.
  bool PlayFrame(Engine& engine, std::string& warning);

 private:
  struct Entry {
    enum Kind { Axis, ButtonState, Mouse, Touches, Clear, Tap, Step } kind;
    std::string name;
    double number = 0;
    Vector2 position;
    std::vector<Touch> touches;
  };
  uint64_t seed_ = 1;
  std::string startScene_;
  std::vector<RecordEntry> record_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  int frames_ = 0;
};

// The object's path from its root ("Canvas/Panel/Start"), as Engine::Find reads it.
std::string ObjectPath(const GameObject& object);

}  // namespace pd
