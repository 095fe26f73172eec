/*
 * Creates a bare object under the parent and sets its position and yaw together, with pitch and
 * roll at zero.
 */
#include "scenes/PlacePoint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

pd::GameObject* PlacePoint(pd::Engine& e, const std::string& name, pd::GameObject* parent, pd::Vector3 at, float yaw) {
  pd::GameObject* p = e.CreateObject(name, parent);
  p->transform().SetPositionAndRotation(at, pd::Quaternion::Euler(0, yaw, 0));
  return p;
}

}  // namespace game
