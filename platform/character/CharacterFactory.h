#pragma once
// A ready-made walking character: capsule body, health, the locomotion and the abilities (equip,
// melee, gun, drive), drawn as a capsule. The caller sets the tag, item sets and look source.
#include <string>

#include "platform/core/Math.h"

namespace pd {

class Engine;
class GameObject;

GameObject* BuildCharacter(Engine& engine, const std::string& name, const Vector3& position,
                           const Quaternion& rotation = Quaternion::identity());

}  // namespace pd
