#pragma once
// The weapons in the city: "MainPlay" loaded with the whole game, the intros seen, the hub ready.
#include <gtest/gtest.h>

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/GameRegistry.h"
#include "tests/scenes/CityFixture.h"

namespace game::testing {

class CityWeaponsTest : public CityTest {
 protected:
  // A solid box (a wall) or, tagged, a target with a health, high above the streets.
  pd::GameObject* Box(const char* name, pd::Vector3 at, pd::Vector3 size, const char* tag = nullptr) {
    pd::GameObject* go = Make(name);
    go->transform().SetPosition(at);
    go->AddComponent<pd::BoxCollider>(size);
    if (tag) go->tag = tag;
    return go;
  }
  int Waiting(pd::GameObject* pool) const { return pool ? pool->transform().childCount() : -1; }
};

}  // namespace game::testing
