/*
 * Builds what the hub works with and links it up. Spawn points, cameras, canvases, dialogs and
 * city objects are made first and kept in local variables; the hub is then created and its fields
 * are filled from them, with the pools made on the spot as their fields are set. Much of the
 * interface starts inactive and waits to be switched on. The same objects are then listed in part
 * in the returned HubRig, so that the caller can tie in the sounds, the message box and the intro.
 */
#include "scenes/core/HubRig.h"

#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/character/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/CoreContent.h"
#include "scenes/core/HudContent.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

using ui::MakeObject;
using ui::MakeUiObject;

}  // namespace

HubRig BuildHubRig(pd::Engine& e, const std::vector<pd::Vector3>& spawnAt, const HudContent& hud) {
  GameObject* spawnRoot = MakeObject(e, "PlayerSpawnPoints");
  std::vector<Ref<GameObject>> spawnPoints;
  // The order of `spawnAt` is kept in both the object names and the hub's list, so an index means
  // the same place everywhere: three points give playerSpawnPoint0 to playerSpawnPoint2, and index
  // 1 is the second point. An empty list leaves just the root object and an empty list in the hub.
  for (size_t i = 0; i < spawnAt.size(); ++i) {
    GameObject* p = MakeObject(e, "playerSpawnPoint" + std::to_string(i), spawnRoot);
    p->transform().SetPosition(spawnAt[i]);
    spawnPoints.emplace_back(p);
  }

  // --- cameras ---------------------------------------------------------------------------------
  // One object per way of moving, carrying its rig and its render camera; all are tagged as the main
  // camera and the hub keeps exactly one of them active. The on-foot rig is pointed at the officer by
  // the hub when it makes him.
  auto camera = [&](const char* name, bool active) {
    // `active` is passed at creation, so a rig that should wait never starts out switched on. Just
    // the on-foot call below passes true; a second true would break the rule of one active camera
    // from the start.
    GameObject* go = MakeObject(e, name, nullptr, active);
    go->tag = tags::MainCamera;
    // Both halves of the pair are needed later: the object is what gets switched on and off, the
    // Camera component goes into the hub's Camera_ fields.
    return std::pair{go, go->AddComponent<pd::Camera>()};
  };
  // The rig gets its controller here but no target, as the officer does not exist yet.
  auto [playerRig, playerCam] = camera("playerCamera", true);
  playerRig->AddComponent<pd::CameraController>();
  auto [carRig, carCam] = camera("carCamera", false);
  auto* carFollow = carRig->AddComponent<pd::CarCamera>();
  auto [bikeRig, bikeCam] = camera("bikeCamera", false);
  auto* bikeFollow = bikeRig->AddComponent<pd::BikeCamera>();
  auto [heliRig, heliCam] = camera("heliCamera", false);
  auto* heliFollow = heliRig->AddComponent<pd::FlyingCamera>();
  auto [planeRig, planeCam] = camera("planeCamera", false);
  auto* planeFollow = planeRig->AddComponent<pd::JetCamera>();
  // Not made through `camera`: it gets no main camera tag, no Camera and no follower here, just an
  // inactive object for the hub to hold.
  GameObject* objectCamera = MakeObject(e, "objectCamera", nullptr, false);

  // --- pools -----------------------------------------------------------------------------------
  GameObject* pools = MakeObject(e, "Pools");
  // Each call makes a new empty object under "Pools", so call it once per name and keep the
  // result. The hub's field is the one place where this function stores the handle.
  auto pool = [&](const char* name) { return Ref<GameObject>(MakeObject(e, name, pools)); };

  // --- the main canvas -----------------------------------------------------------------------
  GameObject* mainCanvas = ui::MakeCanvas(e, "MainCanvas", 10);
  mainCanvas->tag = tags::MainCanvas;
  // The parent of the help button, cop bar, cop meter and station button. It starts inactive, and
  // MainPlay's intro holds it as an object to activate when the cut-scene ends.
  GameObject* controls = MakeUiObject(e, "playerControls", mainCanvas, false);
  pd::Button* helpButton = ui::MakeButton(e, "objectHelpButton", controls, hud.helpButton);
  // Switched off on its own as well as through its parent, so that showing the controls does not
  // bring up the help button too. The station button below is treated the same way.
  helpButton->gameObject()->SetActive(false);
  pd::Image* copBar = ui::MakeImage(e, "copBar", controls, hud.copBar);
  // A filled image shows the part given by fillAmount, so the bar can grow and shrink without a
  // change of size. No amount is set here, unlike the busting bar, which is set to 0 to start
  // empty.
  copBar->type = pd::ImageType::Filled;
  pd::Image* copMeter = ui::MakeImage(e, "copMeter", controls, hud.copMeter);
  // The same name as the hub's goodCopMeter below, so the picture matches one of the three the hub
  // can swap in. Change both together.
  copMeter->sprite = "cop_meter_good";
  GameObject* timerObj = MakeUiObject(e, "timer", mainCanvas, false);
  // The text itself is stored neither in the hub's fields nor in the rig; just its parent "timer"
  // is handed on. Code that writes the time has to reach it through that object, so its name
  // matters.
  ui::MakeText(e, "mission_time_text", timerObj, hud.missionTime);
  GameObject* busted = MakeUiObject(e, "bustedObj", mainCanvas, false);
  pd::Image* bustingBar = ui::MakeImage(e, "bustingBar", busted, hud.bustingBar);
  bustingBar->type = pd::ImageType::Filled;
  bustingBar->fillAmount = 0.f;
  GameObject* dialogPanel = MakeUiObject(e, "dialogPanel", mainCanvas, false);
  pd::Text* dialogText = ui::MakeText(e, "dialogText", dialogPanel, hud.dialogText);
  // Placed on the main canvas and not under the controls, so it can be shown during a cut-scene
  // while the controls are hidden. The dialog panel sits there for the same reason.
  pd::Button* skip = ui::MakeButton(e, "cutSceneSkipButton", mainCanvas, hud.cutSceneSkip);
  skip->gameObject()->SetActive(false);
  pd::Button* enterStation = ui::MakeButton(e, "enterPoliceStationButton", controls, hud.enterStation);
  enterStation->gameObject()->SetActive(false);
  GameObject* radioObj = MakeUiObject(e, "zirodaPolice_Radio", mainCanvas, false);
  GameObject* policeCall = MakeUiObject(e, "policeCallObj", mainCanvas, false);
  GameObject* speedReward = MakeUiObject(e, "speedReward", mainCanvas, false);
  // Starts black with zero alpha and zero size. Stretch makes it cover the canvas, so a fade needs
  // no size of its own, just an active object and a rising alpha.
  pd::Image* blend = ui::MakeImage(e, "blendImage", mainCanvas, {0.5f, 0.5f}, {0, 0}, pd::Color{0, 0, 0, 0});
  blend->GetComponent<pd::RectTransform>()->Stretch();
  blend->gameObject()->SetActive(false);

  // --- outcome dialogs -------------------------------------------------------------------------
  GameObject* canvasDialog = ui::MakeCanvas(e, "canvasDialog", 20);
  canvasDialog->SetActive(false);
  GameObject* passed = MakeUiObject(e, "missionCompleteDialog", canvasDialog, false);
  ui::MakeText(e, "title", passed, hud.passedTitle);
  GameObject* dialogCanvas = ui::MakeCanvas(e, "dialogCanvas", 20);
  dialogCanvas->SetActive(false);
  GameObject* failed = MakeUiObject(e, "missionFailedDialog", dialogCanvas, false);
  ui::MakeText(e, "title", failed, hud.failedTitle);
  // Kept apart from the titles because its words change with the job; the rig passes it on as
  // failedText.
  pd::Text* failedMessage = ui::MakeText(e, "message", failed, hud.failedMessage);
  GameObject* outOfTime = MakeUiObject(e, "outOfTimeDialog", dialogCanvas, false);
  ui::MakeText(e, "title", outOfTime, hud.outOfTimeTitle);
  GameObject* dead = MakeUiObject(e, "deadDialog", dialogCanvas, false);
  ui::MakeText(e, "title", dead, hud.deadTitle);
  GameObject* leaveJob = MakeUiObject(e, "leaveJobDialog", dialogCanvas, false);

  // --- city objects the hub switches -----------------------------------------------------------
  GameObject* dealer = MakeObject(e, "dealer", nullptr, false);
  GameObject* traffic = MakeObject(e, "trafficSpawner", nullptr, false);
  GameObject* guide = MakeObject(e, "guidePath", nullptr, false);
  // Left active, unlike the three objects above, because a source on an inactive object cannot
  // play. Its clip is set by the caller from the sound board's content.
  pd::AudioSource* hitFx = MakeObject(e, "hitFXAudioSource")->AddComponent<pd::AudioSource>();

  // --- the hub ---------------------------------------------------------------------------------
  GameObject* hubObj = MakeObject(e, "ZirodaController");
  // The component is added before its fields are set. That works because waking waits for the end
  // of the build; outside a build the hub could wake with empty references.
  auto* hub = hubObj->AddComponent<ZirodaController>();
  hub->canvasDialog = Ref<GameObject>(canvasDialog);
  hub->bustingBar = Ref<pd::Image>(bustingBar);
  hub->zirodaPolice_Radio = Ref<GameObject>(radioObj);
  hub->carCamera = Ref<pd::CarCamera>(carFollow);
  hub->bikeCamera = Ref<pd::BikeCamera>(bikeFollow);
  hub->heliCamera = Ref<pd::FlyingCamera>(heliFollow);
  hub->planeCamera = Ref<pd::JetCamera>(planeFollow);
  hub->trafficSpawner = Ref<GameObject>(traffic);
  hub->trafficDriverPool = pool("trafficDriverPool");
  hub->bikeTrafficDriverPool = pool("bikeTrafficDriverPool");
  hub->policeDriverPool = pool("policeDriverPool");
  hub->playerCarPool = pool("playerCarPool");
  hub->heliPool = pool("heliPool");
  hub->boatPool = pool("boatPool");
  hub->planePool = pool("planePool");
  hub->luxuryCarPool = pool("luxuryCarPool");
  hub->jetPackCarPool = pool("jetPackCarPool");
  hub->policeCarPool = pool("policeCarPool");
  hub->objectCamera = Ref<GameObject>(objectCamera);
  hub->cutSceneSkipButton = Ref<pd::Button>(skip);
  hub->outOfTimeDialog = Ref<GameObject>(outOfTime);
  hub->deadDialog = Ref<GameObject>(dead);
  hub->timer = Ref<GameObject>(timerObj);
  hub->bustedObj = Ref<GameObject>(busted);
  hub->playerSpawnPoint = spawnPoints;
  hub->dealer = Ref<GameObject>(dealer);
  hub->policeCallObj = Ref<GameObject>(policeCall);
  hub->guidePath = Ref<GameObject>(guide);
  hub->streeLightPool = pool("streeLightPool");
  // Plain names, not references: things such as rockets, wrecks and indicators are made later from
  // templates. "DestructiveCar", "DestructiveBike" and "DestructiveHeli" below must match the
  // names given in RegisterCoreTemplates letter for letter.
  hub->rocketPrefabe = "RedRocket";
  hub->redRocketObjectPool = pool("redRocketObjectPool");
  hub->redRocketHitPrefab = "RedRocketHit";
  hub->redRocketMuzzlePrefab = "RedRocketMuzzle";
  hub->hitPrefabObjectPool = pool("hitPrefabObjectPool");
  hub->muzzlePrefabObjectPool = pool("muzzlePrefabObjectPool");
  hub->hitFXAudioSource = Ref<pd::AudioSource>(hitFx);
  hub->leaveJobDialog = Ref<GameObject>(leaveJob);
  hub->blendImage = Ref<pd::Image>(blend);
  // playerCamera takes the rig object, while Camera_Player below takes the Camera component on
  // that same object.
  hub->playerCamera = Ref<GameObject>(playerRig);
  hub->playerControls = Ref<GameObject>(controls);
  hub->dialogPanel = Ref<GameObject>(dialogPanel);
  hub->dialogText = Ref<pd::Text>(dialogText);
  hub->missionCompleteDialog = Ref<GameObject>(passed);
  hub->missionFailedDialog = Ref<GameObject>(failed);
  hub->Camera_Player = Ref<pd::Camera>(playerCam);
  hub->Camera_Bike = Ref<pd::Camera>(bikeCam);
  hub->Camera_Car = Ref<pd::Camera>(carCam);
  // Despite its name, this is the camera on the "heliCamera" object, the one that carries the
  // FlyingCamera stored in heliCamera.
  hub->drone_Camera = Ref<pd::Camera>(heliCam);
  hub->plane_Camera = Ref<pd::Camera>(planeCam);
  hub->screenIndicator = "ScreenIndicator";
  hub->generalIndicator = "indicator_general";
  hub->enemyIndicator = "indicator_enemy";
  hub->carIndictor = "indicator_car";
  hub->parkingIndictor = "indicator_parking";
  hub->dialogCanvas = Ref<GameObject>(dialogCanvas);
  hub->speedReward = Ref<GameObject>(speedReward);
  hub->desructiveCar = "DestructiveCar";
  hub->desructiveBike = "DestructiveBike";
  hub->desructiveHeli = "DestructiveHeli";
  hub->destructiveCarHolder = pool("destructiveCarHolder");
  hub->destructiveBikeHolder = pool("destructiveBikeHolder");
  hub->destructiveHeliHolder = pool("destructiveHeliHolder");
  hub->objectHelpButton = Ref<GameObject>(helpButton->gameObject());
  hub->copBar = Ref<pd::Image>(copBar);
  hub->copMeter = Ref<pd::Image>(copMeter);
  hub->normalCopMeter = "cop_meter_normal";
  hub->goodCopMeter = "cop_meter_good";
  hub->badCopMeter = "cop_meter_bad";
  hub->enterPoliceStationButton = Ref<GameObject>(enterStation->gameObject());
  // The call is bound by method name, so renaming GoToPoliceStation in the hub means changing this
  // text as well; the compiler will not point it out.
  enterStation->onClick.AddCall(hub, "GoToPoliceStation");
  hub->meleeSprite = "hit_melee";
  hub->defualtSprite = "hit_default";


  // A second way to reach objects the hub already knows, for callers that wire or check them. The
  // pointers are plain and own nothing: they are good while the scene's objects live.
  HubRig rig;
  rig.hub = hub;
  rig.playerRig = playerRig;
  rig.carRig = carRig;
  rig.bikeRig = bikeRig;
  rig.heliRig = heliRig;
  rig.planeRig = planeRig;
  rig.carCamera = carFollow;
  rig.bikeCamera = bikeFollow;
  rig.controls = controls;
  rig.dialogPanel = dialogPanel;
  rig.helpButton = helpButton->gameObject();
  rig.canvasDialog = canvasDialog;
  rig.passed = passed;
  rig.dialogCanvas = dialogCanvas;
  rig.failed = failed;
  rig.failedText = failedMessage;
  rig.outOfTime = outOfTime;
  rig.timer = timerObj;
  rig.dealer = dealer;
  rig.hitFx = hitFx->gameObject();
  return rig;
}

}  // namespace game
