#pragma once
// A line of text across the top of the screen for a few seconds, above every scene and surviving
// scene loads: how the game tells the player about things outside play, such as a saved record
// that could not be read and was set aside.
#include <string>

#include "platform/core/Component.h"

namespace pd {

class Engine;

class NoticeBanner : public Component {
 public:
  // Shows `text` for `seconds` of real time.
  static NoticeBanner* Show(Engine& engine, const std::string& text, float seconds);
  void Update() override;

 private:
  double hideAt_ = 0;
};

}  // namespace pd
