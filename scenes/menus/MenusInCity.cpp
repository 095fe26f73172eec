// The menu's choices in the city: the officers' figures as character templates, where the chosen
// police car waits (beside the officer's start), and the settings (with the small volume panel) in the
// pause dialog.
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "menus/MenuContent.h"
#include "menus/MenuFocus.h"
#include "menus/SettingsDialog.h"
#include "menus/settingpanel.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/menus/CharacterFigure.h"
#include "scenes/menus/MenuScene.h"
#include "scenes/menus/MenusUiContent.h"
#include "scenes/police/StationPoliceCars.h"
#include "scenes/vehicles/ParkedPoliceCar.h"

namespace game {

MenuFocus* BuildMenuFocus(pd::Engine& e, const std::vector<MenuFocus::Panel>& panels, pd::GameObject* blocker);

namespace {
// The core makes the first officer; the menu's others are made from him, dressed as themselves.
constexpr const char* kCoreOfficer = "PoliceOfficerFive";
constexpr const char* kDriverSuffix = "CarDriver";
constexpr const char* kCoreDriver = "PoliceOfficerFiveCarDriver";  // the core officer's seated figure
const pd::Vector3 kParkedCarFromStart{-8.f, 0.f, 5.f};

// The chosen car itself is put there by the police's station cars; the menu says where it waits.
void PlaceChosenCar(pd::Engine& e) {
  pd::GameObject* parked = e.Find(kParkedPoliceCar);
  pd::GameObject* spot = e.Find(kPoliceCarSpawnPoint);
  if (!parked || !spot) return;
  // It waits beside the spawn point the officer starts at.
  if (pd::PlayerRecord::HasKey(keys::SpawnPoint)) {
    ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
    if (!hub) return;
    int index = keys::ReadIndex(keys::SpawnPoint, hub->playerSpawnPoint.size()).value_or(1);
    pd::GameObject* start = static_cast<size_t>(index) < hub->playerSpawnPoint.size() ? hub->playerSpawnPoint[static_cast<size_t>(index)].get() : nullptr;
    if (!start) return;
    // As high above the ground there as it was made above the street.
    pd::Vector3 at = start->transform().position() + kParkedCarFromStart;
    at.y = start->transform().position().y + parked->transform().position().y;
    spot->transform().SetPositionAndRotation(at, parked->transform().rotation());
  }
}
}  // namespace

void RegisterMenuCharacters(GameRegistry& r) {
  const MenuContent menu = MenuContent::Load();
  for (const MenuCharacter& c : menu.characters) {
    if (c.name == kCoreOfficer) continue;
    r.AddTemplate(c.name, [c](pd::Engine& e) {
      pd::GameObject* officer = e.Instantiate(kCoreOfficer);
      if (!officer) return officer;
      officer->name = c.name;
      DressFigure(e, officer, c);
      return officer;
    });
    r.AddTemplate(c.name + kDriverSuffix, [c](pd::Engine& e) {
      pd::GameObject* driver = e.Instantiate(kCoreDriver);
      if (!driver) return driver;
      driver->name = c.name + kDriverSuffix;
      if (auto* look = driver->GetComponent<pd::ShapeRenderer>()) look->color = c.uniform;
      return driver;
    });
  }
}

void BuildMenusInCity(pd::Engine& e) {
  pd::Engine::BuildScope scope(e);
  PlaceChosenCar(e);

  pd::GameObject* pause = e.Find("pauseDialog");
  if (!pause) return;
  pd::GameObject* canvas = ui::MakeCanvas(e, "CitySettingsCanvas", 40);
  pd::GameObject* dialog = BuildSettingsDialog(e, canvas);
  pd::Ref<pd::GameObject> dialogRef(dialog);
  const auto look = content::Load<MenusUiContent>("ui/menus.json");
  pd::Button* open = ui::MakeButton(e, "PauseSettingsButton", pause, look.pauseSettings);
  if (auto* settings = dialog->GetComponent<SettingsDialog>()) open->onClick.AddCall(settings, "PlayDialogOpen");
  open->onClick.AddListener([dialogRef] { if (pd::GameObject* d = dialogRef.get()) d->SetActive(true); });

  // The small volume panel: the pause dialog's own volume slider.
  pd::GameObject* small = ui::MakeUiObject(e, "settingpanel", pause);
  auto* panel = small->AddComponent<settingpanel>();
  ui::MakeText(e, "smallVolumeLabel", small, look.pauseVolumeLabel);
  pd::GameObject* sliderObj = e.CreateObject("voulmeslider", small);
  auto* rt = sliderObj->AddComponent<pd::RectTransform>();
  rt->anchorMin = rt->anchorMax = look.pauseVolume.anchor;
  rt->sizeDelta = look.pauseVolume.size;
  auto* slider = sliderObj->AddComponent<pd::Slider>();
  slider->SetValueWithoutNotify(pd::PlayerRecord::GetFloat(keys::Volume, keys::VolumeDefault));
  slider->onValueChanged.AddCall(panel, "volumesetting");
  panel->voulmeslider = pd::Ref<pd::Slider>(slider);

  pd::Button* close = nullptr;
  if (pd::Transform* t = dialog->transform().Find("SettingsCloseButton")) close = t->gameObject()->GetComponent<pd::Button>();
  pd::Button* resume = nullptr;
  if (pd::Transform* t = pause->transform().Find("PauseResumeButton")) resume = t->gameObject()->GetComponent<pd::Button>();
  BuildMenuFocus(e, {{dialogRef, pd::Ref<pd::Button>(close)}, {pd::Ref<pd::GameObject>(pause), pd::Ref<pd::Button>(resume)}}, nullptr);
}

}  // namespace game
