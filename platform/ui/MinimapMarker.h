#pragma once
// A marker of an object on the minimap and the large map: an icon and a colour. The map draws the
// markers that are shown; game code switches them with Show() and Hide() and keeps its own
// `isActive` wish beside it (a giver that is finished keeps its marker off).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {

class MinimapMarker : public Component {
 public:
  bool isActive = true;
  std::string icon;
  Color color = Color::white();

  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  bool shown() const { return shown_; }

 private:
  bool shown_ = true;
};

}  // namespace pd
