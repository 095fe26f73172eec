#pragma once
// Hub tests: the hub rig "MainPlay" builds (spawn points, camera rigs, pools, dialogs, controls), with
// stand-in templates for the officer, the screen indicator, effects and wrecks.
#include <string>

#include "core/HubContracts.h"
#include "core/MGameManager.h"
#include "core/ZirodaController.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/Health.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/sdk/AnalyticsHub.h"
#include "scenes/core/HudContent.h"
#include "scenes/core/HubRig.h"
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
    rig = BuildHubRig(e, {{0, 0, 5}, {10, 0, 5}, {20, 0, 5}}, HudContent{});
    hub = rig.hub;
    carRig = rig.carRig;
    bikeRig = rig.bikeRig;
    heliRig = rig.heliRig;
    planeRig = rig.planeRig;
    footRig = rig.playerRig;
    controls = rig.controls;
    controls->SetActive(true);  // in play, as once the city intro has ended
    panel = rig.dialogPanel;
    helpButton = rig.helpButton;
    canvasDialog = rig.canvasDialog;
    passed = rig.passed;
    dialogCanvas = rig.dialogCanvas;
    failed = rig.failed;
    failedText = rig.failedText;
    outOfTime = rig.outOfTime;
    timerObj = rig.timer;
    // What the vehicle rigs follow, and the stand-in templates above.
    car = Make("car");
    bike = Make("bike");
    rig.carCamera->playerCar = pd::Ref<pd::GameObject>(car);
    rig.bikeCamera->target = pd::Ref<pd::GameObject>(bike);
    hub->screenIndicator = "Indicator";
    hub->redRocketHitPrefab = hub->redRocketMuzzlePrefab = "Effect";
    hub->desructiveCar = "Wreck";
    return hub;
  }

  HubRig rig;
  pd::GameObject *carRig = nullptr, *bikeRig = nullptr, *heliRig = nullptr, *planeRig = nullptr, *footRig = nullptr;
  pd::GameObject *car = nullptr, *bike = nullptr;
  pd::GameObject *controls = nullptr, *panel = nullptr, *helpButton = nullptr;
  pd::GameObject *canvasDialog = nullptr, *passed = nullptr, *dialogCanvas = nullptr, *failed = nullptr,
                 *outOfTime = nullptr, *timerObj = nullptr, *hubObj = nullptr;
  pd::Text* failedText = nullptr;
  ZirodaController* hub = nullptr;
};

}  // namespace game::testing
