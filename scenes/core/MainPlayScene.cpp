// The core's part of "MainPlay": the hub rig (the hub and everything it reaches), the sound board,
// the message box and the city intro. The city and the parked police car are the parts of their own subsystems.
#include "core/EnableIntro.h"
#include "core/EndCutScene.h"
#include "core/Intro_Dialog.h"
#include "core/MAudioManager.h"
#include "core/MessageDialog.h"
#include "core/ZirodaController.h"
#include "scenes/core/HubRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/sdk/Services.h"
#include "scenes/CoreContent.h"
#include "scenes/core/IntroContent.h"
#include "scenes/core/MainPlayPlaces.h"
#include "scenes/core/HudContent.h"
#include "scenes/core/SoundBoardContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

using ui::MakeObject;
using ui::MakeUiObject;

// Gives the board its sound sources as child objects, one per kind of sound so that they can play
// side by side, then fills its clips from `sounds`. The sources come first because the traffic and
// radio clips are put straight on two of them at the end.
void BuildSoundBoard(pd::Engine& e, MAudioManager& board, const SoundBoardContent& sounds) {
  GameObject* root = board.gameObject();
  auto source = [&](const char* name) {
    return Ref<pd::AudioSource>(MakeObject(e, name, root)->AddComponent<pd::AudioSource>());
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

  const std::string file = pd::ContentFiles::Shown("core/sounds.json");
  // A key that the file lacks is reported and leaves `out` as it was, so the build goes on without
  // those sounds. Without "hornClips", for example, the report ends in "lists.hornClips: is
  // missing". A key that is there with an empty list is taken as it stands, with no report.
  auto list = [&](const char* key, std::vector<pd::ClipRef>& out) {
    if (sounds.lists.count(key)) out = sounds.List(key);
    else pd::ContentFiles::Report(file + ": lists." + key + ": is missing");
  };
  list("menDieClips", board.menDieClips);
  list("womenDieClips", board.womenDieClips);
  list("menHurtClips", board.menHurtClips);
  // The key is spelled like the field, and the file has to use the same spelling or the list is
  // reported as missing.
  list("womeHurtClips", board.womeHurtClips);
  list("explosionClips", board.explosionClips);
  list("doorCarOpenClips", board.doorCarOpenClips);
  list("doorCarCloseClips", board.doorCarCloseClips);
  list("skidClips", board.skidClips);
  list("hornClips", board.hornClips);
  list("hitEffects", board.hitEffects);
  list("crashClips", board.crashClips);
  // Single clips are not checked for a missing key here, unlike the lists above; the board gets
  // whatever Single returns.
  auto one = [&](const char* key) -> pd::ClipRef { return sounds.Single(key); };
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
  // The source is touched only when there is a clip, so a missing entry leaves it without clip or
  // loop. Nothing is played here: this just makes the source ready. The radio below gets its clip
  // in the same way but is not set to loop.
  if (auto c = one("trafficLoop"); c && board.trafficLoopSource) {
    board.trafficLoopSource->clip = c;
    board.trafficLoopSource->loop = true;
  }
  if (auto c = one("radioChatter"); c && board.radioAudioSource) board.radioAudioSource->clip = c;
}

}  // namespace

// Needs nothing from the hub, so a scene without one can build the box too. The help button that
// reopens a message is therefore tied on afterwards by BuildMainPlayCore.
void BuildMessageBox(pd::Engine& e, const SoundBoardContent& sounds, const HudContent& hud) {
  GameObject* canvas = ui::MakeCanvas(e, "MessageCanvas", 30);
  GameObject* root = MakeUiObject(e, "MessageDialog", canvas);
  // The dialog, its animator and its sound source share the root, which stays active. Just the
  // background below is hidden, so the component can still take a message while nothing is shown.
  auto* box = root->AddComponent<MessageDialog>();
  auto* anim = root->AddComponent<pd::Animator>();
  anim->controller = content::LoadAnimator("core/message_box_animator.json");
  box->anim = Ref<pd::Animator>(anim);
  box->audioSource = Ref<pd::AudioSource>(root->AddComponent<pd::AudioSource>());
  box->openClip = sounds.Single("messageOpenClip");
  box->closeClip = sounds.Single("messageCloseClip");
  pd::Image* bg = ui::MakeImage(e, "bg", root, hud.messageBack);
  // The text is a child of the background, so hiding or showing the background takes the words
  // with it.
  box->message = Ref<pd::Text>(ui::MakeText(e, "message", bg->gameObject(), hud.message));
  bg->gameObject()->SetActive(false);
  box->bg = Ref<GameObject>(bg->gameObject());
}

// Loads its content first, then builds in the order of need: the hub rig gives the controls,
// dealer and help button that the message box and the intro are wired to, so BuildHubRig has to
// run before both.
void BuildMainPlayCore(pd::Engine& e) {
  pd::sdk::EnsureServices(e);
  const auto places = content::Load<MainPlayPlaces>("core/mainplay.json");
  const auto intro = content::Load<IntroContent>("core/intro.json");
  const auto sounds = content::Load<SoundBoardContent>("core/sounds.json");
  const auto hud = content::Load<HudContent>("ui/hud.json");

  // --- places ---------------------------------------------------------------------------------
  const std::vector<pd::Vector3>& spawnAt = places.playerSpawnPoints;
  // Just a marker for a position. The intro's end component gets it below as spawnPoint, together
  // with the name of the car.
  GameObject* tutorialSpawn = MakeObject(e, "TutorialCarSpawn");
  tutorialSpawn->transform().SetPosition(places.tutorialCarSpawn);

  // --- the hub and all it reaches ----------------------------------------------------------------
  HubRig rig = BuildHubRig(e, spawnAt, hud);
  GameObject* controls = rig.controls;
  GameObject* dealer = rig.dealer;
  // The hit source uses the first explosion clip. With an empty list it keeps no clip, and front()
  // is not called, which would be undefined on an empty vector.
  if (const auto& clips = sounds.List("explosionClips"); !clips.empty())
    rig.hitFx->GetComponent<pd::AudioSource>()->clip = clips.front();

  // --- sound board and message box -------------------------------------------------------------
  auto* board = MakeObject(e, "MAudioManager")->AddComponent<MAudioManager>();
  BuildSoundBoard(e, *board, sounds);
  BuildMessageBox(e, sounds, hud);
  // BuildMessageBox returns nothing, so the box is looked up in the scene; this must come after
  // that call. The button lives on the hub's canvas and the box on its own, and here they learn of
  // each other.
  if (MessageDialog* box = e.FindObjectOfType<MessageDialog>(true)) {
    box->objectiveHelpButton = Ref<GameObject>(rig.helpButton);
    rig.helpButton->GetComponent<pd::Button>()->onClick.AddCall(box, "ShowMessageAgain");
  }

  // --- the city intro --------------------------------------------------------------------------
  GameObject* introRoot = ui::MakeCanvas(e, "CityIntro", 25);
  // The black panel starts visible and the cut-scene hidden. EnableIntro holds both and sits on
  // their parent, which is active, so it can run while the cut-scene is still off.
  GameObject* preIntro = ui::MakePanel(e, "PreIntro", introRoot, pd::Color::black());
  // MakePanel is given just the colour, so the place and size of introShade in hud.json have no
  // effect.
  GameObject* cut = ui::MakePanel(e, "IntroCutScene", introRoot, hud.introShade.color);
  cut->SetActive(false);
  auto* enable = introRoot->AddComponent<EnableIntro>();
  enable->intro = Ref<GameObject>(cut);
  enable->preIntro = Ref<GameObject>(preIntro);
  auto* cityIntro = cut->AddComponent<EndCutScene>();
  // BuildHubRig leaves the controls inactive; this list is how they are handed to the end of the
  // intro. Forget it and the intro has no controls to switch on.
  cityIntro->objectActiveAfterCutScene = {Ref<GameObject>(controls)};
  cityIntro->firstMission = Ref<GameObject>(MakeObject(e, "firstMission", nullptr, false));
  cityIntro->entroEndCutScene = Ref<GameObject>(MakeObject(e, "entroEndCutScene", nullptr, false));
  cityIntro->missionDealers = Ref<GameObject>(dealer);
  cityIntro->policeCar = "TutorialPoliceCar";
  cityIntro->spawnPoint = Ref<GameObject>(tutorialSpawn);
  // A one-shot that calls ActiveObjects by name when its time is up, after 34 seconds with the
  // default length. It sits on the cut-scene object, so it starts to count when that object
  // becomes active and not during the black panel.
  cut->AddComponent<pd::Animator>()->controller =
      pd::AnimatorController::OneShot("CityIntro", intro.cityIntroSeconds, "ActiveObjects");
  auto* lines = cut->AddComponent<Intro_Dialog>();
  // Lines and clips are two separate lists, each in the order of intro.json; keep them in step
  // when adding or removing a line.
  lines->dialogs = intro.introLines;
  lines->audioClips = intro.introClips;
  lines->dialogText = Ref<pd::Text>(ui::MakeText(e, "IntroDialogText", cut, hud.introDialogText));
  lines->audioSource = Ref<pd::AudioSource>(cut->AddComponent<pd::AudioSource>());
  pd::Button* introSkip = ui::MakeButton(e, "IntroSkipButton", cut, hud.introSkip);
  // Skipping calls the same method as the animation's end, so both ways out of the intro lead to
  // the same state.
  introSkip->onClick.AddCall(cityIntro, "ActiveObjects");
}

}  // namespace game
