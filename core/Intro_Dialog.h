#pragma once
// The voiced intro lines: line 0 at once, then five lines, each with its voice clip, on a fixed
// rhythm; then the text goes away. Lines or clips the scene does not have are skipped.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class Intro_Dialog : public pd::Component {
 public:
  static constexpr float kFirstWait = 5.f;
  static constexpr std::array<float, 5> kWaits = {5.f, 7.f, 7.f, 5.f, 5.f};

  std::vector<std::string> dialogs;  // at least 6
  pd::Ref<pd::Text> dialogText;
  std::vector<pd::ClipRef> audioClips;  // at least 5
  pd::Ref<pd::AudioSource> audioSource;

  void Start() override;

 private:
  void ShowLine(size_t index);
  pd::Routine Lines();
};

}  // namespace game
