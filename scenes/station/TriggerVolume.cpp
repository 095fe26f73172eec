/*
 * Creates an object with a box that detects overlaps without blocking; SetPosition works in world
 * space, so the parent's offset is not added.
 */
#include "scenes/station/TriggerVolume.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

pd::GameObject* TriggerVolume(pd::Engine& e, const char* name, pd::GameObject* parent, pd::Vector3 center, pd::Vector3 size) {
  pd::GameObject* go = e.CreateObject(name, parent);
  go->transform().SetPosition(center);
  go->AddComponent<pd::BoxCollider>(size)->isTrigger = true;
  return go;
}

}  // namespace game
