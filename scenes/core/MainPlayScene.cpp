// The core's part of "MainPlay": everything the hub reaches is built here and wired into it: spawn
// points, cameras, pools, the canvases and their dialogs, the sound board, the message box and the
// city intro. The city and the parked police car are the parts of their own subsystems.
#include "core/EnableIntro.h"
#include "core/EndCutScene.h"
#include "core/Intro_Dialog.h"
#include "core/MAudioManager.h"
#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/character/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Services.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/CoreContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

GameObject* Obj(pd::Engine& e, const std::string& name, GameObject* parent = nullptr, bool active = true) {
  GameObject* go = e.CreateObject(name, parent);
  if (!active) go->SetActive(false);
  return go;
}

GameObject* UiObj(pd::Engine& e, const std::string& name, GameObject* parent, bool active = true) {
  GameObject* go = Obj(e, name, parent, active);
  go->AddComponent<pd::RectTransform>()->Stretch();
  return go;
}

std::shared_ptr<const pd::AnimatorController> OneShotAnimator(const std::string& name, float seconds,
                                                             const std::string& onEnd) {
  std::string err;
  auto ctrl = pd::AnimatorController::FromJson(
      nlohmann::json{{"name", name}, {"states", {{{"name", "Play"}, {"length", seconds}, {"onEnd", onEnd}}}}}.dump(),
      &err);
  if (!ctrl) pd::Log::Error("city: " + err);
  return ctrl;
}

void BuildSoundBoard(pd::Engine& e, MAudioManager& board) {
  GameObject* root = board.gameObject();
  auto source = [&](const char* name) {
    return Ref<pd::AudioSource>(Obj(e, name, root)->AddComponent<pd::AudioSource>());
  };
  board.audioSource = source("audioSource");
  board.rifleAudioSource = source("rifleAudioSource");
  board.dieAudioSource = source("dieAudioSource");
  board.extraAudioSource = source("extraAudioSource");
  board.radioAudioSource = source("radioAudioSource");
  board.trafficLoopSource = source("trafficLoopSource");
  board.skidAudioSource = source("skidAudioSource");
  board.hornAudioSource = source("hornAudioSource");
  board.carCrashSource = source("carCrashSource");
  board.pistolAudioSource = source("pistolAudioSource");
  board.assaultAudioSource = source("assaultAudioSource");

  auto doc = content::LoadJson("core/sounds.json");
  if (!doc) return;
  const std::string file = "core/sounds.json";
  if (auto it = doc->find("lists"); it != doc->end() && it->is_object()) {
    auto list = [&](const char* key, std::vector<pd::ClipRef>& out) {
      if (auto l = it->find(key); l != it->end()) {
        out = content::ReadClips(*l, file + ": lists." + key);
      } else {
        pd::Log::Error("content: " + file + ": lists." + key + " missing");
      }
    };
    list("menDieClips", board.menDieClips);
    list("womenDieClips", board.womenDieClips);
    list("menHurtClips", board.menHurtClips);
    list("womeHurtClips", board.womeHurtClips);
    list("explosionClips", board.explosionClips);
    list("doorCarOpenClips", board.doorCarOpenClips);
    list("doorCarCloseClips", board.doorCarCloseClips);
    list("skidClips", board.skidClips);
    list("hornClips", board.hornClips);
    list("hitEffects", board.hitEffects);
    list("crashClips", board.crashClips);
  } else {
    pd::Log::Error("content: " + file + ": lists missing");
  }
  if (auto it = doc->find("single"); it != doc->end() && it->is_object()) {
    auto one = [&](const char* key) -> pd::ClipRef {
      if (auto c = it->find(key); c != it->end()) return content::ReadClip(*c, file + ": single." + key);
      pd::Log::Error("content: " + file + ": single." + key + " missing");
      return nullptr;
    };
    board.missionCompleteClip = one("missionCompleteClip");
    board.exitCarFrictionClip = one("exitCarFrictionClip");
    board.objectCollectClip = one("objectCollectClip");
    board.barrierOpenClip = one("barrierOpenClip");
    board.cheatClip = one("cheatClip");
    board.rewardClip = one("rewardClip");
    board.dialogClip = one("dialogClip");
    board.objectiveCompleteClip = one("objectiveCompleteClip");
    board.speedRewardClip = one("speedRewardClip");
    board.SFX = one("SFX");
    board.wastedClip = one("wastedClip");
    board.pistolShootClip = one("pistolShootClip");
    board.rifleShootClip = one("rifleShootClip");
    board.pistolReloadClip = one("pistolReloadClip");
    board.assaultShootClip = one("assaultShootClip");
    board.assaultReloadClip = one("assaultReloadClip");
    if (auto c = one("trafficLoop"); c && board.trafficLoopSource) {
      board.trafficLoopSource->clip = c;
      board.trafficLoopSource->loop = true;
    }
    if (auto c = one("radioChatter"); c && board.radioAudioSource) board.radioAudioSource->clip = c;
  } else {
    pd::Log::Error("content: " + file + ": single missing");
  }
}

void BuildMessageBox(pd::Engine& e, const nlohmann::json* sounds) {
  GameObject* canvas = ui::MakeCanvas(e, "MessageCanvas", 30);
  GameObject* root = UiObj(e, "MessageDialog", canvas);
  auto* box = root->AddComponent<MessageDialog>();
  auto* anim = root->AddComponent<pd::Animator>();
  if (auto doc = content::LoadJson("core/message_box_animator.json")) {
    std::string err;
    anim->controller = pd::AnimatorController::FromJson(doc->dump(), &err);
    if (!anim->controller) pd::Log::Error("content: core/message_box_animator.json: " + err);
  }
  box->anim = Ref<pd::Animator>(anim);
  box->audioSource = Ref<pd::AudioSource>(root->AddComponent<pd::AudioSource>());
  if (sounds && sounds->contains("single")) {
    const auto& single = (*sounds)["single"];
    if (single.contains("messageOpenClip")) box->openClip = content::ReadClip(single["messageOpenClip"], "core/sounds.json: single.messageOpenClip");
    if (single.contains("messageCloseClip")) box->closeClip = content::ReadClip(single["messageCloseClip"], "core/sounds.json: single.messageCloseClip");
  }
  pd::Image* bg = ui::MakeImage(e, "bg", root, {0.5f, 0.82f}, {1300, 150}, pd::Color{0, 0, 0, 0.75f});
  box->message = Ref<pd::Text>(ui::MakeText(e, "message", bg->gameObject(), "", {0.5f, 0.5f}, {1250, 140}, 44));
  bg->gameObject()->SetActive(false);
  box->bg = Ref<GameObject>(bg->gameObject());
}

}  // namespace

void BuildMainPlayCore(pd::Engine& e) {
  pd::sdk::EnsureServices(e);
  auto placesDoc = content::LoadJson("core/mainplay.json");
  nlohmann::json places = placesDoc.value_or(nlohmann::json::object());
  auto introDoc = content::LoadJson("core/intro.json");
  nlohmann::json intro = introDoc.value_or(nlohmann::json::object());
  auto soundsDoc = content::LoadJson("core/sounds.json");

  // --- places ---------------------------------------------------------------------------------
  GameObject* spawnRoot = Obj(e, "PlayerSpawnPoints");
  std::vector<Ref<GameObject>> spawnPoints;
  if (places.contains("playerSpawnPoints") && places["playerSpawnPoints"].is_array()) {
    const auto& list = places["playerSpawnPoints"];
    for (size_t i = 0; i < list.size(); ++i) {
      GameObject* p = Obj(e, "playerSpawnPoint" + std::to_string(i), spawnRoot);
      p->transform().SetPosition(content::ReadVector(list[i], "core/mainplay.json: playerSpawnPoints[" + std::to_string(i) + "]"));
      spawnPoints.emplace_back(p);
    }
  } else {
    pd::Log::Error("content: core/mainplay.json: playerSpawnPoints missing");
  }
  GameObject* tutorialSpawn = Obj(e, "TutorialCarSpawn");
  if (places.contains("tutorialCarSpawn"))
    tutorialSpawn->transform().SetPosition(content::ReadVector(places["tutorialCarSpawn"], "core/mainplay.json: tutorialCarSpawn"));

  // --- cameras ---------------------------------------------------------------------------------
  // One object per way of moving, carrying its rig and its render camera; all are tagged as the main
  // camera and the hub keeps exactly one of them active. The on-foot rig is pointed at the officer by
  // the hub when it makes him.
  auto camera = [&](const char* name, bool active) {
    GameObject* go = Obj(e, name, nullptr, active);
    go->tag = "MainCamera";
    return std::pair{go, go->AddComponent<pd::Camera>()};
  };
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
  GameObject* objectCamera = Obj(e, "objectCamera", nullptr, false);

  // --- pools -----------------------------------------------------------------------------------
  GameObject* pools = Obj(e, "Pools");
  auto pool = [&](const char* name) { return Ref<GameObject>(Obj(e, name, pools)); };

  // --- the main canvas -----------------------------------------------------------------------
  GameObject* mainCanvas = ui::MakeCanvas(e, "MainCanvas", 10);
  mainCanvas->tag = "MainCanvas";
  GameObject* controls = UiObj(e, "playerControls", mainCanvas, false);
  pd::Button* helpButton = ui::MakeButton(e, "objectHelpButton", controls, "?", {0.06f, 0.9f}, {100, 100});
  helpButton->gameObject()->SetActive(false);
  pd::Image* copBar = ui::MakeImage(e, "copBar", controls, {0.85f, 0.94f}, {300, 24}, pd::Color{0, 110.f / 255.f, 1, 0.8f});
  copBar->type = pd::ImageType::Filled;
  pd::Image* copMeter = ui::MakeImage(e, "copMeter", controls, {0.72f, 0.94f}, {64, 64}, pd::Color::white());
  copMeter->sprite = "cop_meter_good";
  GameObject* timerObj = UiObj(e, "timer", mainCanvas, false);
  ui::MakeText(e, "mission_time_text", timerObj, "00:00", {0.5f, 0.93f}, {300, 90}, 56);
  GameObject* busted = UiObj(e, "bustedObj", mainCanvas, false);
  pd::Image* bustingBar = ui::MakeImage(e, "bustingBar", busted, {0.5f, 0.7f}, {500, 30}, pd::Color{0.1f, 0.4f, 1, 1});
  bustingBar->type = pd::ImageType::Filled;
  bustingBar->fillAmount = 0.f;
  GameObject* dialogPanel = UiObj(e, "dialogPanel", mainCanvas, false);
  pd::Text* dialogText = ui::MakeText(e, "dialogText", dialogPanel, "", {0.5f, 0.15f}, {1600, 160}, 40);
  pd::Button* skip = ui::MakeButton(e, "cutSceneSkipButton", mainCanvas, "SKIP", {0.92f, 0.1f}, {220, 90});
  skip->gameObject()->SetActive(false);
  pd::Button* enterStation = ui::MakeButton(e, "enterPoliceStationButton", controls, "ENTER STATION", {0.5f, 0.25f});
  enterStation->gameObject()->SetActive(false);
  GameObject* radioObj = UiObj(e, "zirodaPolice_Radio", mainCanvas, false);
  GameObject* policeCall = UiObj(e, "policeCallObj", mainCanvas, false);
  GameObject* speedReward = UiObj(e, "speedReward", mainCanvas, false);
  pd::Image* blend = ui::MakeImage(e, "blendImage", mainCanvas, {0.5f, 0.5f}, {0, 0}, pd::Color{0, 0, 0, 0});
  blend->GetComponent<pd::RectTransform>()->Stretch();
  blend->gameObject()->SetActive(false);

  // --- outcome dialogs -------------------------------------------------------------------------
  GameObject* canvasDialog = ui::MakeCanvas(e, "canvasDialog", 20);
  canvasDialog->SetActive(false);
  GameObject* passed = UiObj(e, "missionCompleteDialog", canvasDialog, false);
  ui::MakeText(e, "title", passed, "MISSION PASSED", {0.5f, 0.7f}, {1200, 160}, 80);
  GameObject* dialogCanvas = ui::MakeCanvas(e, "dialogCanvas", 20);
  dialogCanvas->SetActive(false);
  GameObject* failed = UiObj(e, "missionFailedDialog", dialogCanvas, false);
  ui::MakeText(e, "title", failed, "MISSION FAILED", {0.5f, 0.7f}, {1200, 160}, 80);
  ui::MakeText(e, "message", failed, "BETTER TRY NEXT TIME", {0.5f, 0.55f}, {1200, 120}, 48);
  GameObject* outOfTime = UiObj(e, "outOfTimeDialog", dialogCanvas, false);
  ui::MakeText(e, "title", outOfTime, "OUT OF TIME", {0.5f, 0.7f}, {1200, 160}, 80);
  GameObject* dead = UiObj(e, "deadDialog", dialogCanvas, false);
  ui::MakeText(e, "title", dead, "WASTED", {0.5f, 0.7f}, {1200, 160}, 80);
  GameObject* leaveJob = UiObj(e, "leaveJobDialog", dialogCanvas, false);

  // --- city objects the hub switches -----------------------------------------------------------
  GameObject* dealer = Obj(e, "dealer", nullptr, false);
  GameObject* traffic = Obj(e, "trafficSpawner", nullptr, false);
  GameObject* guide = Obj(e, "guidePath", nullptr, false);
  pd::AudioSource* hitFx = Obj(e, "hitFXAudioSource")->AddComponent<pd::AudioSource>();
  if (soundsDoc && soundsDoc->contains("lists") && (*soundsDoc)["lists"].contains("explosionClips")) {
    auto clips = content::ReadClips((*soundsDoc)["lists"]["explosionClips"], "core/sounds.json: lists.explosionClips");
    if (!clips.empty()) hitFx->clip = clips.front();
  }

  // --- sound board and message box -------------------------------------------------------------
  auto* board = Obj(e, "MAudioManager")->AddComponent<MAudioManager>();
  BuildSoundBoard(e, *board);
  BuildMessageBox(e, soundsDoc ? &*soundsDoc : nullptr);
  if (MessageDialog* box = e.FindObjectOfType<MessageDialog>(true)) {
    box->objectiveHelpButton = Ref<GameObject>(helpButton->gameObject());
    helpButton->onClick.AddCall(box, "ShowMessageAgain");
  }

  // --- the hub ---------------------------------------------------------------------------------
  GameObject* hubObj = Obj(e, "ZirodaController");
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
  hub->rocketPrefabe = "RedRocket";
  hub->redRocketObjectPool = pool("redRocketObjectPool");
  hub->redRocketHitPrefab = "RedRocketHit";
  hub->redRocketMuzzlePrefab = "RedRocketMuzzle";
  hub->hitPrefabObjectPool = pool("hitPrefabObjectPool");
  hub->muzzlePrefabObjectPool = pool("muzzlePrefabObjectPool");
  hub->hitFXAudioSource = Ref<pd::AudioSource>(hitFx);
  hub->leaveJobDialog = Ref<GameObject>(leaveJob);
  hub->blendImage = Ref<pd::Image>(blend);
  hub->playerCamera = Ref<GameObject>(playerRig);
  hub->playerControls = Ref<GameObject>(controls);
  hub->dialogPanel = Ref<GameObject>(dialogPanel);
  hub->dialogText = Ref<pd::Text>(dialogText);
  hub->missionCompleteDialog = Ref<GameObject>(passed);
  hub->missionFailedDialog = Ref<GameObject>(failed);
  hub->Camera_Player = Ref<pd::Camera>(playerCam);
  hub->Camera_Bike = Ref<pd::Camera>(bikeCam);
  hub->Camera_Car = Ref<pd::Camera>(carCam);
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
  enterStation->onClick.AddCall(hub, "GoToPoliceStation");
  hub->meleeSprite = "hit_melee";
  hub->defualtSprite = "hit_default";

  // --- the city intro --------------------------------------------------------------------------
  GameObject* introRoot = ui::MakeCanvas(e, "CityIntro", 25);
  GameObject* preIntro = ui::MakePanel(e, "PreIntro", introRoot, pd::Color::black());
  GameObject* cut = ui::MakePanel(e, "IntroCutScene", introRoot, pd::Color{0, 0, 0, 0.4f});
  cut->SetActive(false);
  auto* enable = introRoot->AddComponent<EnableIntro>();
  enable->intro = Ref<GameObject>(cut);
  enable->preIntro = Ref<GameObject>(preIntro);
  auto* cityIntro = cut->AddComponent<EndCutScene>();
  cityIntro->objectActiveAfterCutScene = {Ref<GameObject>(controls)};
  cityIntro->firstMission = Ref<GameObject>(Obj(e, "firstMission", nullptr, false));
  cityIntro->entroEndCutScene = Ref<GameObject>(Obj(e, "entroEndCutScene", nullptr, false));
  cityIntro->missionDealers = Ref<GameObject>(dealer);
  cityIntro->policeCar = "TutorialPoliceCar";
  cityIntro->spawnPoint = Ref<GameObject>(tutorialSpawn);
  cut->AddComponent<pd::Animator>()->controller =
      OneShotAnimator("CityIntro", content::ReadSeconds(intro, "cityIntroSeconds", 34.f, "core/intro.json"), "ActiveObjects");
  auto* lines = cut->AddComponent<Intro_Dialog>();
  if (intro.contains("introLines")) lines->dialogs = content::ReadTexts(intro["introLines"], "core/intro.json: introLines");
  if (intro.contains("introClips")) lines->audioClips = content::ReadClips(intro["introClips"], "core/intro.json: introClips");
  lines->dialogText = Ref<pd::Text>(ui::MakeText(e, "IntroDialogText", cut, "", {0.5f, 0.15f}, {1600, 160}, 40));
  lines->audioSource = Ref<pd::AudioSource>(cut->AddComponent<pd::AudioSource>());
  pd::Button* introSkip = ui::MakeButton(e, "IntroSkipButton", cut, "SKIP", {0.92f, 0.1f}, {220, 90});
  introSkip->onClick.AddCall(cityIntro, "ActiveObjects");
}

}  // namespace game
