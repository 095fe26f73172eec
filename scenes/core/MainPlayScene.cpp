// The core's part of "MainPlay": everything the hub reaches is built here and wired into it: spawn
// points, cameras, pools, the canvases and their dialogs, the sound board, the message box and the
// city intro. The city and the parked police car are the parts of their own subsystems.
#include "core/EnableIntro.h"
#include "core/EndCutScene.h"
#include "core/Intro_Dialog.h"
#include "core/MAudioManager.h"
#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "scenes/core/HubRig.h"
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
  if (auto text = content::LoadText("core/message_box_animator.json")) {
    std::string err;
    anim->controller = pd::AnimatorController::FromJson(*text, &err);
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
  std::vector<pd::Vector3> spawnAt;
  if (places.contains("playerSpawnPoints") && places["playerSpawnPoints"].is_array()) {
    const auto& list = places["playerSpawnPoints"];
    for (size_t i = 0; i < list.size(); ++i)
      spawnAt.push_back(content::ReadVector(list[i], "core/mainplay.json: playerSpawnPoints[" + std::to_string(i) + "]"));
  } else {
    pd::Log::Error("content: core/mainplay.json: playerSpawnPoints missing");
  }
  GameObject* tutorialSpawn = Obj(e, "TutorialCarSpawn");
  if (places.contains("tutorialCarSpawn"))
    tutorialSpawn->transform().SetPosition(content::ReadVector(places["tutorialCarSpawn"], "core/mainplay.json: tutorialCarSpawn"));

  // --- the hub and all it reaches ----------------------------------------------------------------
  HubRig rig = BuildHubRig(e, spawnAt);
  GameObject* controls = rig.controls;
  GameObject* dealer = rig.dealer;
  if (soundsDoc && soundsDoc->contains("lists") && (*soundsDoc)["lists"].contains("explosionClips")) {
    auto clips = content::ReadClips((*soundsDoc)["lists"]["explosionClips"], "core/sounds.json: lists.explosionClips");
    if (!clips.empty()) rig.hitFx->GetComponent<pd::AudioSource>()->clip = clips.front();
  }

  // --- sound board and message box -------------------------------------------------------------
  auto* board = Obj(e, "MAudioManager")->AddComponent<MAudioManager>();
  BuildSoundBoard(e, *board);
  BuildMessageBox(e, soundsDoc ? &*soundsDoc : nullptr);
  if (MessageDialog* box = e.FindObjectOfType<MessageDialog>(true)) {
    box->objectiveHelpButton = Ref<GameObject>(rig.helpButton);
    rig.helpButton->GetComponent<pd::Button>()->onClick.AddCall(box, "ShowMessageAgain");
  }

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
      pd::AnimatorController::OneShot("CityIntro", content::ReadSeconds(intro, "cityIntroSeconds", 34.f, "core/intro.json"), "ActiveObjects");
  auto* lines = cut->AddComponent<Intro_Dialog>();
  if (intro.contains("introLines")) lines->dialogs = content::ReadTexts(intro["introLines"], "core/intro.json: introLines");
  if (intro.contains("introClips")) lines->audioClips = content::ReadClips(intro["introClips"], "core/intro.json: introClips");
  lines->dialogText = Ref<pd::Text>(ui::MakeText(e, "IntroDialogText", cut, "", {0.5f, 0.15f}, {1600, 160}, 40));
  lines->audioSource = Ref<pd::AudioSource>(cut->AddComponent<pd::AudioSource>());
  pd::Button* introSkip = ui::MakeButton(e, "IntroSkipButton", cut, "SKIP", {0.92f, 0.1f}, {220, 90});
  introSkip->onClick.AddCall(cityIntro, "ActiveObjects");
}

}  // namespace game
