// The templates the city scene makes things from.
#include "combat/WeaponContent.h"
#include "core/GameLayers.h"
#include "platform/character/CharacterFactory.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/EquipUnequip.h"
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameRegistry.h"
#include "scenes/ShapePart.h"
#include "scenes/core/CoreScenes.h"

namespace game {

namespace {
// The officer's weapons (content/weapons/weapons.json), in the order of the menu's weapon choice
// ("SelectedWeapon").
std::vector<pd::ItemSet> OfficerItemSets() {
  std::vector<pd::ItemSet> sets;
  for (const WeaponDef& w : WeaponContent::Default().weapons) {
    if (w.holder != WeaponDef::Holder::Officer) continue;
    sets.push_back({.name = w.name,
                    .kind = w.kind == WeaponDef::Kind::Melee ? pd::ItemKind::Melee : pd::ItemKind::Gun,
                    .damage = w.damage,
                    .range = w.range,
                    .fireRate = w.fireRate,
                    .force = w.force,
                    .hitscan = w.projectile == "bullet"});
  }
  return sets;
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
  registry.AddTemplate("DestructiveCar", [](pd::Engine& e) {
    return ShapePart(e, nullptr, "DestructiveCar", pd::ShapeKind::Box, {2.f, 1.2f, 4.4f}, {}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  registry.AddTemplate("DestructiveBike", [](pd::Engine& e) {
    return ShapePart(e, nullptr, "DestructiveBike", pd::ShapeKind::Box, {0.6f, 0.9f, 2.f}, {}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
  registry.AddTemplate("DestructiveHeli", [](pd::Engine& e) {
    return ShapePart(e, nullptr, "DestructiveHeli", pd::ShapeKind::Box, {3.f, 2.5f, 9.f}, {}, pd::Color{0.15f, 0.12f, 0.1f, 1});
  });
}

}  // namespace game
