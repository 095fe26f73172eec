// "PoliceStation": the hall of the station. The officer sits at his desk; the get-up button stands
// him up beside it, and he walks past the saluting guard to the glass door, where the exit button
// takes him out into the city.
#include "core/GameLayers.h"
#include "core/MGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/character/CameraController.h"
#include "platform/character/CharacterFactory.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sdk/Services.h"
#include "scenes/CoreContent.h"
#include "scenes/ShapePart.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/core/HudContent.h"
#include "scenes/core/SoundBoardContent.h"
#include "scenes/station/StationContent.h"
#include "scenes/station/StationUiContent.h"
#include "scenes/station/StationScenes.h"
#include "scenes/station/TriggerVolume.h"
#include "station/PoliceMenuCut.h"
#include "station/PoliceStationExit.h"
#include "station/SeluteAnimPlay.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

// Stands in when the player's chosen character has no prefab.
constexpr const char* kOfficerTemplate = "PoliceOfficerFive";

pd::Quaternion Yaw(float degrees) { return pd::Quaternion::Euler(0, degrees, 0); }

// A lamp box glows and gets no collider, so it can be walked through; any other box blocks the
// way.
GameObject* Solid(pd::Engine& e, const StationBox& b, GameObject* parent) {
  GameObject* go = e.CreateObject(b.name, parent);
  go->transform().SetPosition(b.center);
  auto* shape = go->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, b.size, b.color);
  shape->emissive = b.lamp;
  if (!b.lamp) go->AddComponent<pd::BoxCollider>(b.size);
  return go;
}

// The chair: seat and back on a base; its animator turns it when the officer gets up.
GameObject* BuildChair(pd::Engine& e, const StationContent& c) {
  // The parts are placed from the chair's origin at floor level: the base reaches up to about
  // 0.445, the seat spans 0.44 to 0.56 and the back starts at 0.55, so they overlap slightly and
  // show no gaps. The back sits at negative z, so the chair faces its own +z.
  GameObject* chair = e.CreateObject("DeskChair");
  chair->transform().SetPositionAndRotation(c.chair, Yaw(c.chairYaw));
  const pd::Color leather{0.12f, 0.12f, 0.14f, 1};
  ShapePart(e, chair, "ChairBase", pd::ShapeKind::Cylinder, {0.5f, 0.45f, 0.5f}, {0, 0.22f, 0}, {0.3f, 0.3f, 0.32f, 1});
  ShapePart(e, chair, "ChairSeat", pd::ShapeKind::Box, {0.6f, 0.12f, 0.6f}, {0, 0.5f, 0}, leather);
  ShapePart(e, chair, "ChairBack", pd::ShapeKind::Box, {0.6f, 0.8f, 0.1f}, {0, 0.95f, -0.32f}, leather);
  auto* anim = chair->AddComponent<pd::Animator>();
  anim->controller = content::LoadAnimator("station/chair_animator.json");
  return chair;
}

// The guard by the door, in his cap; his animator holds the "salute" bool the volume sets.
GameObject* BuildGuard(pd::Engine& e, const StationContent& c) {
  // The origin is at his feet: the 1.8 tall body is centred at 0.9, and the cap at 1.82 covers the
  // top of the head. Moving one part means moving the others with it.
  GameObject* guard = e.CreateObject("StationGuard");
  guard->transform().SetPositionAndRotation(c.guard, Yaw(c.guardYaw));
  const pd::Color uniform{0.1f, 0.16f, 0.38f, 1};
  ShapePart(e, guard, "GuardBody", pd::ShapeKind::Capsule, {0.6f, 1.8f, 0.6f}, {0, 0.9f, 0}, uniform);
  ShapePart(e, guard, "GuardCap", pd::ShapeKind::Cylinder, {0.42f, 0.12f, 0.42f}, {0, 1.82f, 0}, {0.05f, 0.07f, 0.2f, 1});
  ShapePart(e, guard, "GuardBadge", pd::ShapeKind::Box, {0.12f, 0.12f, 0.04f}, {0.14f, 1.35f, 0.3f}, {1, 0.85f, 0.2f, 1})
      ->GetComponent<pd::ShapeRenderer>()
      ->emissive = true;
  // Same radius, height and raised centre as the drawn body; left at the origin, the capsule would
  // stand half below the floor.
  guard->AddComponent<pd::CapsuleCollider>(0.3f, 1.8f)->center = {0, 0.9f, 0};
  auto* anim = guard->AddComponent<pd::Animator>();
  anim->controller = content::LoadAnimator("station/guard_animator.json");
  return guard;
}

}  // namespace

// The order matters: the chair, cameras, officer, stand point and buttons are made first, because
// the components added at the end take references to them.
void BuildPoliceStationScene(pd::Engine& e) {
  pd::sdk::EnsureServices(e);
  const auto c = content::Load<StationContent>("station/station.json");
  const auto sounds = content::Load<SoundBoardContent>("core/sounds.json");

  // --- the hall ---------------------------------------------------------------------------------
  GameObject* hall = e.CreateObject("StationInterior");
  Solid(e, c.floor, hall);
  for (const StationBox& b : c.walls) Solid(e, b, hall);
  for (const StationBox& b : c.props) Solid(e, b, hall);

  // --- the desk view, then the follow camera (the first active main camera is the one shown) -----
  GameObject* deskView = e.CreateObject("DeskCamera");
  // Both cameras carry the main tag and start active, so the desk view is shown only because it is
  // made before the rig. Swapping the two blocks would open the scene on the follow camera.
  deskView->tag = tags::MainCamera;
  deskView->transform().SetPositionAndRotation(c.deskCamera,
                                               pd::Quaternion::LookRotation(c.deskCameraLookAt - c.deskCamera));
  deskView->AddComponent<pd::Camera>();
  GameObject* rig = e.CreateObject("playerCamera");
  rig->tag = tags::MainCamera;
  rig->AddComponent<pd::Camera>();
  auto* follow = rig->AddComponent<pd::CameraController>();

  // --- the officer at his desk ------------------------------------------------------------------
  GameObject* chair = BuildChair(e, c);
  // A child of the chair, so the seat point turns along when the chair's animator turns it.
  GameObject* seat = e.CreateObject("ChairSeatPoint", chair);
  seat->transform().SetLocalPosition({0, 0.05f, 0.05f});
  std::string character = MGameManager::Instance().playerName;
  // Checked before instantiating, so an empty or unknown name still gives an officer as long as
  // the fallback template exists.
  if (!e.HasPrefab(character)) character = kOfficerTemplate;
  GameObject* officer = e.Instantiate(character, c.chair, Yaw(c.chairYaw));
  // With no officer the hall is still built: the follow camera is given no character, and the cut
  // below receives a null one.
  if (officer) {
    // His own animator takes the desk's states (the cut and the window read the first one he has).
    auto* anim = officer->GetComponent<pd::Animator>();
    // A character that has no animator is given one; either way the desk controller set next
    // replaces whatever controller he came with.
    if (!anim) anim = officer->AddComponent<pd::Animator>();
    anim->controller = content::LoadAnimator("station/officer_desk_animator.json");
    follow->character = officer;
    // The rig, not the desk view, is his look source, since it is the camera that follows him as
    // he walks.
    if (auto* walker = officer->GetComponent<pd::CharacterLocomotion>()) walker->lookSource = rig;
  }
  GameObject* standAt = e.CreateObject("StandPoint");
  standAt->transform().SetPositionAndRotation(c.standPoint, Yaw(c.standYaw));

  // --- the screen -----------------------------------------------------------------------------
  const auto look = content::Load<StationUiContent>("ui/station.json");
  GameObject* canvas = ui::MakeCanvas(e, "PoliceStationCanvas", 10);
  pd::Button* getUp = ui::MakeButton(e, "stantUpButton", canvas, look.getUp);
  pd::Button* exit = ui::MakeButton(e, "ExitButton", canvas, look.goOnDuty);
  // Starts hidden; of the components wired below, only the exit volume's is given a reference to
  // it.
  exit->gameObject()->SetActive(false);
  // The stick is put together by hand, so only the anchor, size and colour of its look count here.
  // Equal minimum and maximum anchors pin it to one point, which makes sizeDelta its full size.
  GameObject* stick = ui::MakeUiObject(e, "moveJoystick", canvas, false);
  auto* stickRect = stick->GetComponent<pd::RectTransform>();
  stickRect->anchorMin = stickRect->anchorMax = look.moveJoystick.anchor;
  stickRect->sizeDelta = look.moveJoystick.size;
  stick->AddComponent<pd::Image>()->color = look.moveJoystick.color;
  stick->AddComponent<pd::Joystick>();
  BuildMessageBox(e, sounds, content::Load<HudContent>("ui/hud.json"));

  // --- the opening at the desk ------------------------------------------------------------------
  auto* cut = e.CreateObject("PoliceMenuCut")->AddComponent<PoliceMenuCut>();
  // BuildChair always adds the animator, so this reference is never null.
  cut->chairAnim = Ref<pd::Animator>(chair->GetComponent<pd::Animator>());
  cut->moveJoystick = Ref<GameObject>(stick);
  cut->stantUpButton = Ref<GameObject>(getUp->gameObject());
  // The source sits on the chair itself, and only its clip is set here; the cut holds the
  // reference to play it by.
  auto* creak = chair->AddComponent<pd::AudioSource>();
  creak->clip = c.chairGetUpClip;
  cut->chairGetUp = Ref<pd::AudioSource>(creak);
  cut->targetPosition = Ref<GameObject>(standAt);
  // The same officer is passed twice, as firstObject here and as officer below; a change to one
  // must be made to the other.
  cut->firstObject = Ref<GameObject>(officer);
  cut->secondObject = Ref<GameObject>(deskView);
  cut->officer = Ref<GameObject>(officer);
  cut->seat = Ref<GameObject>(seat);
  // The handler is named by a string, so renaming the method means changing it here too; the exit
  // button's call below works the same way.
  getUp->onClick.AddCall(cut, "OnPressedGetUp");

  // --- the way out and the guard ------------------------------------------------------------------
  GameObject* exitVolume = TriggerVolume(e, "PoliceStationExit", nullptr, c.exit.center, c.exit.size);
  auto* way = exitVolume->AddComponent<PoliceStationExit>();
  way->exitButton = Ref<GameObject>(exit->gameObject());
  exit->onClick.AddCall(way, "SwitchScene");

  GameObject* guard = BuildGuard(e, c);
  GameObject* saluteVolume = TriggerVolume(e, "GuardSaluteVolume", nullptr, c.saluteVolume.center, c.saluteVolume.size);
  // The volume drives the guard through his animator alone, so he has to be built before it.
  saluteVolume->AddComponent<SeluteAnimPlay>()->SeluteAnim = Ref<pd::Animator>(guard->GetComponent<pd::Animator>());
}

}  // namespace game
