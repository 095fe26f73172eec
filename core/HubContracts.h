#pragma once
// What the hub asks of game parts that are not written yet: the screen indicator (drawn by the
// navigation aids) and a mission that owns an intro camera path. The component that provides it
// implements the interface; the hub finds it with a component search and skips the step when it is
// not there. What the character, vehicle and path packages supply the hub uses directly.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/paths/SplinePath.h"
#include "platform/render/Camera.h"

namespace game {

// A screen indicator: aimed with a camera at a target, with an icon.
class IScreenIndicator {
 public:
  virtual ~IScreenIndicator() = default;
  // `sprite` empty keeps the template's icon.
  virtual void SetValues(pd::Camera* camera, pd::GameObject* target, const std::string& sprite) = 0;
};

// A mission that owns an intro camera path; the hub gives it to the intro camera's spline mover.
class IMissionCameraPath {
 public:
  virtual ~IMissionCameraPath() = default;
  virtual pd::SplinePath* CameraPath() const = 0;
};

template <class I>
I* FindOn(pd::GameObject* go) {
  if (!go) return nullptr;
  std::vector<pd::Component*> all;
  go->GetComponents<pd::Component>(all);
  for (pd::Component* c : all)
    if (auto* i = dynamic_cast<I*>(c)) return i;
  return nullptr;
}

}  // namespace game
