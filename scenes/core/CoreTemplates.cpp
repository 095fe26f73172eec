// The templates the city scene makes things from.
#include "core/GameLayers.h"
#include "platform/character/CharacterFactory.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/EquipUnequip.h"
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"

namespace game {

namespace {
pd::GameObject* Shape(pd::Engine& e, const char* name, pd::ShapeKind kind, pd::Vector3 size, pd::Color color) {
  pd::GameObject* go = e.CreateObject(name);
  go->AddComponent<pd::ShapeRenderer>(kind, size, color);
  return go;
}

// The officer's weapons, in the order of the menu's weapon choice ("SelectedWeapon").
std::vector<pd::ItemSet> OfficerItemSets() {
  return {
      {.name = "Pistol", .kind = pd::ItemKind::Gun, .damage = 25.f, .range = 60.f, .fireRate = 0.3f, .force = 5.f},
      {.name = "Baton", .kind = pd::ItemKind::Melee, .damage = 20.f, .range = 1.5f, .fireRate = 0.6f, .force = 4.f},
      {.name = "Rifle", .kind = pd::ItemKind::Gun, .damage = 35.f, .range = 120.f, .fireRate = 0.12f, .force = 8.f},
  };
}
}  // namespace

void RegisterCoreTemplates(GameRegistry& registry) {
  // The officer: walks the streets on the character package's body, with health, his weapons, the
  // melee and gun abilities and the drive ability that takes him into vehicles.
  registry.AddTemplate("PoliceOfficerFive", [](pd::Engine& e) {
    pd::GameObject* officer = pd::BuildCharacter(e, "PoliceOfficerFive", {});
    officer->tag = tags::Player;
    officer->GetComponent<pd::EquipUnequip>()->itemSets = OfficerItemSets();
    return officer;
  });
  // The figure shown at the wheel of whatever the officer drives: the same character, seated (no
  // body of its own, no input), shorter to fit a cabin.
  registry.AddTemplate("PoliceOfficerFiveCarDriver", [](pd::Engine& e) {
    pd::GameObject* driver = pd::BuildCharacter(e, "PoliceOfficerFiveCarDriver", {});
    driver->GetComponent<pd::CharacterLocomotion>()->SetInVehicle(true);
    if (auto* look = driver->GetComponent<pd::ShapeRenderer>()) {
      look->size = {0.5f, 1.2f, 0.5f};
      look->offset = {0.f, 0.6f, 0.f};
    }
    driver->SetActive(false);
    return driver;
  });
  registry.AddTemplate("RedRocketMuzzle", [](pd::Engine& e) {
    pd::GameObject* fx = Shape(e, "RedRocketMuzzle", pd::ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, pd::Color{1, 0.6f, 0.1f, 1});
    fx->GetComponent<pd::ShapeRenderer>()->emissive = true;
    return fx;
  });
  registry.AddTemplate("RedRocketHit", [](pd::Engine& e) {
    pd::GameObject* fx = Shape(e, "RedRocketHit", pd::ShapeKind::Sphere, {2.f, 2.f, 2.f}, pd::Color{1, 0.3f, 0.05f, 1});
    fx->GetComponent<pd::ShapeRenderer>()->emissive = true;
    return fx;
  });
  registry.AddTemplate("DestructiveCar", [](pd::Engine& e) {
    return Shape(e, "DestructiveCar", pd::ShapeKind::Box, {2.f, 1.2f, 4.4f}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  registry.AddTemplate("DestructiveBike", [](pd::Engine& e) {
    return Shape(e, "DestructiveBike", pd::ShapeKind::Box, {0.6f, 0.9f, 2.f}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  registry.AddTemplate("DestructiveHeli", [](pd::Engine& e) {
    return Shape(e, "DestructiveHeli", pd::ShapeKind::Box, {3.f, 2.5f, 9.f}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
}

}  // namespace game
