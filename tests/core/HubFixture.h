#pragma once
// A small city for hub tests: the hub with spawn points, camera rigs, pools, dialogs and the
// controls wired, plus a stand-in for the screen indicator (not written yet).
#include <string>

#include "core/HubContracts.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/Health.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/sdk/AnalyticsHub.h"
#include "tests/EngineFixture.h"

namespace game::testing {

class FakeIndicator : public pd::Component, public IScreenIndicator {
 public:
  pd::Camera* camera = nullptr;
  pd::GameObject* target = nullptr;
  std::string sprite;
  int aimed = 0;
  void SetValues(pd::Camera* c, pd::GameObject* t, const std::string& s) override {
    camera = c;
    target = t;
    if (!s.empty()) sprite = s;
    ++aimed;
  }
};

class HubTest : public pd::testing::EngineTest {
 protected:
  // A fresh engine run for the next case of a table.
  void Restart() {
    engine_.reset();
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    spawns.clear();
  }
  // Builds the hub; `withAnalytics` adds the analytics service first.
  ZirodaController* BuildHub(bool withAnalytics = true) {
    auto& e = engine();
    e.RegisterPrefab("PoliceOfficerFive", [](pd::Engine& en) {
      pd::GameObject* p = en.CreateObject("PoliceOfficerFive");
      p->tag = "Player";
      return p;
    });
    e.RegisterPrefab("PoliceOfficerFiveCarDriver", [](pd::Engine& en) { return en.CreateObject("PoliceOfficerFiveCarDriver"); });
    e.RegisterPrefab("ArmedOfficer", [](pd::Engine& en) {
      pd::GameObject* p = en.CreateObject("ArmedOfficer");
      auto* equip = p->AddComponent<pd::EquipUnequip>();
      equip->itemSets = {{.name = "Pistol", .kind = pd::ItemKind::Gun},
                         {.name = "Baton", .kind = pd::ItemKind::Melee},
                         {.name = "Rifle", .kind = pd::ItemKind::Gun}};
      equip->equipDuration = 0.f;  // in hand as soon as it is asked for
      p->AddComponent<pd::Health>();
      return p;
    });
    e.RegisterPrefab("Indicator", [](pd::Engine& en) {
      pd::GameObject* i = en.CreateObject("Indicator");
      i->AddComponent<FakeIndicator>()->sprite = "template_icon";
      return i;
    });
    e.RegisterPrefab("Effect", [](pd::Engine& en) { return en.CreateObject("Effect"); });
    e.RegisterPrefab("Wreck", [](pd::Engine& en) { return en.CreateObject("Wreck"); });

    pd::Engine::BuildScope scope(e);
    if (withAnalytics) Make("AnalyticsHub")->AddComponent<pd::AnalyticsHub>();
    for (int i = 0; i < 3; ++i) {
      pd::GameObject* p = Make(("spawn" + std::to_string(i)).c_str());
      p->transform().SetPosition({static_cast<float>(10 * i), 0, 5});
      spawns.emplace_back(p);
    }
    auto rig = [&](const char* name, bool active) {
      pd::GameObject* r = Make(name);
      r->SetActive(active);
      return r;
    };
    auto cam = [&](const char* name) { return pd::Ref<pd::Camera>(Make(name)->AddComponent<pd::Camera>()); };
    carRig = rig("carCamera", false);
    bikeRig = rig("bikeCamera", false);
    heliRig = rig("heliCamera", false);
    planeRig = rig("planeCamera", false);
    footRig = rig("playerCamera", true);
    car = Make("car");
    bike = Make("bike");
    auto* carFollow = carRig->AddComponent<pd::CarCamera>();
    carFollow->playerCar = pd::Ref<pd::GameObject>(car);
    auto* bikeFollow = bikeRig->AddComponent<pd::BikeCamera>();
    bikeFollow->target = pd::Ref<pd::GameObject>(bike);

    controls = Make("playerControls");
    panel = Make("dialogPanel");
    panel->SetActive(false);
    helpButton = Make("objectHelpButton", controls);
    canvasDialog = Make("canvasDialog");
    canvasDialog->SetActive(false);
    passed = Make("missionCompleteDialog", canvasDialog);
    passed->SetActive(false);
    dialogCanvas = Make("dialogCanvas");
    dialogCanvas->SetActive(false);
    failed = Make("missionFailedDialog", dialogCanvas);
    failed->SetActive(false);
    failedText = Make("message", failed)->AddComponent<pd::Text>();
    failedText->text = "BETTER TRY NEXT TIME";
    outOfTime = Make("outOfTimeDialog", dialogCanvas);
    outOfTime->SetActive(false);
    timerObj = Make("timer");

    hubObj = Make("ZirodaController");
    hub = hubObj->AddComponent<ZirodaController>();
    hub->playerSpawnPoint = spawns;
    hub->carCamera = pd::Ref<pd::CarCamera>(carFollow);
    hub->bikeCamera = pd::Ref<pd::BikeCamera>(bikeFollow);
    hub->heliCamera = pd::Ref<pd::FlyingCamera>(heliRig->AddComponent<pd::FlyingCamera>());
    hub->planeCamera = pd::Ref<pd::JetCamera>(planeRig->AddComponent<pd::JetCamera>());
    hub->playerCamera = pd::Ref<pd::GameObject>(footRig);
    hub->Camera_Player = cam("Camera_Player");
    hub->Camera_Car = cam("Camera_Car");
    hub->Camera_Bike = cam("Camera_Bike");
    hub->drone_Camera = cam("drone_Camera");
    hub->plane_Camera = cam("plane_Camera");
    hub->playerControls = pd::Ref<pd::GameObject>(controls);
    hub->dialogPanel = pd::Ref<pd::GameObject>(panel);
    hub->objectHelpButton = pd::Ref<pd::GameObject>(helpButton);
    hub->canvasDialog = pd::Ref<pd::GameObject>(canvasDialog);
    hub->missionCompleteDialog = pd::Ref<pd::GameObject>(passed);
    hub->dialogCanvas = pd::Ref<pd::GameObject>(dialogCanvas);
    hub->missionFailedDialog = pd::Ref<pd::GameObject>(failed);
    hub->outOfTimeDialog = pd::Ref<pd::GameObject>(outOfTime);
    hub->timer = pd::Ref<pd::GameObject>(timerObj);
    hub->screenIndicator = "Indicator";
    hub->redRocketHitPrefab = hub->redRocketMuzzlePrefab = "Effect";
    hub->desructiveCar = "Wreck";
    return hub;
  }

  std::vector<pd::Ref<pd::GameObject>> spawns;
  pd::GameObject *carRig = nullptr, *bikeRig = nullptr, *heliRig = nullptr, *planeRig = nullptr, *footRig = nullptr;
  pd::GameObject *car = nullptr, *bike = nullptr;
  pd::GameObject *controls = nullptr, *panel = nullptr, *helpButton = nullptr;
  pd::GameObject *canvasDialog = nullptr, *passed = nullptr, *dialogCanvas = nullptr, *failed = nullptr,
                 *outOfTime = nullptr, *timerObj = nullptr, *hubObj = nullptr;
  pd::Text* failedText = nullptr;
  ZirodaController* hub = nullptr;
};

}  // namespace game::testing
