// What the menus add to the game: the menu's screens in "MainMenu", the choices and the settings
// in "MainPlay", the officers' templates, and the runner's readings of the menu.
#include "city/traffic/TrafficSpawner.h"
#include "core/ZirodaController.h"
#include "menus/MenuFocus.h"
#include "platform/character/EquipUnequip.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "scenes/vehicles/ParkedPoliceCar.h"
#include "platform/core/Engine.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/menus/MenuScene.h"

namespace game::menus {

void Register(GameRegistry& r) {
  r.AddScenePart("MainMenu", "menus", BuildMenuScene);
  r.AddScenePart(kMainPlayScene, "menus", BuildMenusInCity);
  RegisterMenuCharacters(r);
  // The control the keys have focused on the open menu panel ("none" when none).
  r.AddQuery("menuFocus", [](pd::Engine& e) {
    std::vector<MenuFocus*> all;
    e.FindObjectsOfType(all);
    for (MenuFocus* f : all)
      if (f->focused()) return f->focusedName();
    return std::string("none");
  });
  // What the city made of the menu's choices: the officer, his weapon and the police car waiting.
  r.AddQuery("menuChoices", [](pd::Engine& e) {
    ZirodaController* hub = ZirodaController::manager.get().get();
    pd::GameObject* officer = hub ? hub->player.get() : nullptr;
    if (!officer) return std::string("no officer");
    std::string out = "officer " + officer->name;
    if (auto* equip = officer->GetComponent<pd::EquipUnequip>()) {
      int i = equip->activeItemSetIndex();
      out += " weapon " + (i >= 0 && static_cast<size_t>(i) < equip->itemSets.size() ? equip->itemSets[static_cast<size_t>(i)].name : "none");
    }
    if (pd::GameObject* car = e.Find(kParkedPoliceCar))
      if (auto* v = car->GetComponent<pd::WheeledVehicle>()) out += " car " + std::to_string(static_cast<int>(v->maxSpeed)) + " km/h";
    return out;
  });
  // The traffic spawner's wanted number of cars, and how many of them are live now.
  r.AddQuery("trafficAmount", [](pd::Engine& e) {
    TrafficSpawner* spawner = e.FindObjectOfType<TrafficSpawner>();
    return spawner ? std::to_string(spawner->Amount()) : std::string("no traffic");
  });
  r.AddQuery("trafficLive", [](pd::Engine& e) {
    TrafficSpawner* spawner = e.FindObjectOfType<TrafficSpawner>();
    return spawner ? std::to_string(spawner->liveCount()) : std::string("no traffic");
  });
}

}  // namespace game::menus
