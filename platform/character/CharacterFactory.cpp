/*
 * Assembles a walking character inside one build scope, adding the parts to a single object that
 * is already placed.
 */
#include "platform/character/CharacterFactory.h"

#include "platform/character/CharacterLocomotion.h"
#include "platform/character/Drive.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeAttack.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace pd {

GameObject* BuildCharacter(Engine& engine, const std::string& name, const Vector3& position,
                           const Quaternion& rotation) {
  Engine::BuildScope scope(engine);
  GameObject* go = engine.CreateObject(name);
  go->transform().SetPositionAndRotation(position, rotation);
  go->AddComponent<Health>();
  auto* loco = go->AddComponent<CharacterLocomotion>();
  loco->SetupBody(0.35f, 1.8f);
  go->AddComponent<EquipUnequip>();
  go->AddComponent<MeleeAttack>();
  go->AddComponent<GunShot>();
  go->AddComponent<Drive>();
  // The drawn size mirrors the collision body: 0.7 is twice the 0.35 radius and 1.8 is the height,
  // so change them together.
  auto* shape = go->AddComponent<ShapeRenderer>(ShapeKind::Capsule, Vector3(0.7f, 1.8f, 0.7f),
                                                Color(0.12f, 0.18f, 0.45f, 1));
  // The origin is at the feet, so the shape is raised by half its height, like the collider's
  // center in SetupBody.
  shape->offset = {0.f, 0.9f, 0.f};
  return go;
}

}  // namespace pd
