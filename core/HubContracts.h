#pragma once
// What the hub asks of parts that other packages supply: the character's equip ability and health,
// the chase cameras' followed vehicle, the screen indicator and the intro camera's path mover. The
// component that provides it implements the interface (or an adapter on the same object does); the
// hub finds it with a component search and skips the step when it is not there.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

// The character controller's equip ability: item sets by index.
class IEquipAbility {
 public:
  virtual ~IEquipAbility() = default;
  virtual int ItemSetCount() const = 0;
  virtual void EquipItemSet(int index) = 0;
};

// The character's health.
class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual void ResetToFull() = 0;
};

// A chase camera: the car camera's `playerCar`, the bike camera's `target`.
class IFollowCamera {
 public:
  virtual ~IFollowCamera() = default;
  virtual pd::GameObject* Followed() const = 0;
};

// A screen indicator (drawn by the navigation aids): aimed with a camera at a target, with an icon.
class IScreenIndicator {
 public:
  virtual ~IScreenIndicator() = default;
  // `sprite` empty keeps the template's icon.
  virtual void SetValues(pd::Camera* camera, pd::GameObject* target, const std::string& sprite) = 0;
};

// A mission that owns an intro camera path.
class IMissionCameraPath {
 public:
  virtual ~IMissionCameraPath() = default;
  virtual pd::GameObject* CameraPath() const = 0;
};

// The intro camera's spline mover.
class ICameraPathMover {
 public:
  virtual ~ICameraPathMover() = default;
  virtual void SetPath(pd::GameObject* path) = 0;
  virtual void StartMove() = 0;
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
