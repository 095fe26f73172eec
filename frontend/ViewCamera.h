#pragma once
// The point of view the window draws from: the active game camera when the scene has one (the
// enabled camera tagged "MainCamera", else the first enabled camera), else an object tagged
// "MainCamera", else an overview that follows the player (or looks at the scene's middle).
#include "platform/core/Math.h"

namespace pd {
class Engine;
}

namespace pd::render {

struct ViewCamera {
  Vector3 position{0, 30, -40};
  Quaternion rotation = Quaternion::Euler(35, 0, 0);
  float fieldOfView = 60.f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in world units
  Rect viewport{0, 0, 1, 1};  // normalised, lower-left origin
  int cullingMask = -1;       // layers drawn: bit n for layer n
  bool fromScene = false;     // false: the fallback overview
};

ViewCamera ChooseViewCamera(Engine& engine);

}  // namespace pd::render
