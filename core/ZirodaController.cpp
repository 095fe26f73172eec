/*
 * Holds the city's shared play state: makes the officer and his driver figure, tracks what he is
 * riding in, and turns mission results into dialogs and saved progress. Awake has to come first,
 * because it makes the player that the death subscription and the weapon timer look up.
 * SetOfficerIn writes the five vehicle flags together, and officerIn reduces them to the one kind
 * that camera choice and placement switch on. Completion and failure both clear the giver's name
 * and the indicators, while running out of time keeps them.
 */
#include "core/ZirodaController.h"

#include <cmath>

#include "core/HubContracts.h"
#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "core/RecordKeys.h"
#include "platform/character/CameraController.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/paths/SplineMover.h"
#include "platform/sdk/AdManager.h"
#include "platform/sdk/AnalyticsHub.h"
#include "platform/sdk/Attribution.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SceneLoader.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

namespace {
constexpr std::string_view kDefaultCharacter = "PoliceOfficerFive";
// Added to the character's template name to get his driver figure: PoliceOfficerFive goes with
// PoliceOfficerFiveCarDriver, so a new character needs both templates.
constexpr std::string_view kDriverSuffix = "CarDriver";

void ShowBannerIfAny() {
  if (pd::AdManager* ads = pd::AdManager::Instance.get().get()) ads->ShowBanner();
}
}  // namespace

void ZirodaController::SetActive(const pd::Ref<pd::GameObject>& go, bool active) {
  if (pd::GameObject* g = go.get()) g->SetActive(active);
}

// For a held component the whole object carrying it is switched. A Ref to a GameObject still takes
// the overload above, since C++ prefers a non-template function when both match equally well.
template <class C>
void ZirodaController::SetActive(const pd::Ref<C>& camera, bool active) {
  if (C* c = camera.get()) c->gameObject()->SetActive(active);
}

// Puts the officer or a vehicle somewhere at rest; anything else is just moved.
void ZirodaController::Place(pd::GameObject* go, pd::Transform* at) {
  if (!go || !at) return;
  // The walker test comes first, so an object with both components is moved as a walker.
  if (auto* walker = go->GetComponent<pd::CharacterLocomotion>()) {
    walker->SetPositionAndRotation(at->position(), at->rotation());
  } else if (auto* vehicle = go->GetComponent<pd::WheeledVehicle>()) {
    vehicle->ResetPose(at->position(), at->rotation());
  } else {
    go->transform().SetPositionAndRotation(at->position(), at->rotation());
  }
}

// Use this rather than SetActive for dialogs: it also announces the dialog's name to the engine. A
// missing dialog is neither shown nor announced, and one that is already open is announced again.
void ZirodaController::Show(const pd::Ref<pd::GameObject>& dialog) {
  if (pd::GameObject* g = dialog.get()) {
    g->SetActive(true);
    engine().Announce("dialog " + g->name);
  }
}

// The spawn point the player is made and respawned at. The scene lists them; a list shorter than
// the index falls back to the first entry, and to the hub's own place when the list is empty.
pd::Transform* ZirodaController::SpawnPoint() {
  // The cast cannot wrap, because Awake stores either 1 or an index that ReadIndex has accepted.
  // With a single spawn point and no saved choice the index is 1, the test 1 < 1 fails, the
  // warning is logged and entry 0 is used. An entry in range whose object is gone takes the same
  // way out.
  size_t index = static_cast<size_t>(randPlayerPosition);
  if (index < playerSpawnPoint.size())
    if (pd::GameObject* p = playerSpawnPoint[index].get()) return &p->transform();
  pd::Log::Warning("hub: no player spawn point " + std::to_string(index) + "; using the first one there is");
  for (auto& r : playerSpawnPoint)
    if (pd::GameObject* p = r.get()) return &p->transform();
  return transform();
}

// --- lifecycle ---------------------------------------------------------------------------------

void ZirodaController::Awake() {
  MGameManager& gm = MGameManager::Instance();
  gm.isInMission = false;
  // Published before anything is instantiated, so that components created further down can already
  // find the hub.
  manager = pd::Ref<ZirodaController>(this);
  // The officer starts at the spawn point chosen on the menu's map; before any choice, in the
  // street before the police station.
  randPlayerPosition = pd::PlayerRecord::HasKey(keys::SpawnPoint)
                           ? keys::ReadIndex(keys::SpawnPoint, playerSpawnPoint.size(), 1).value_or(1)
                           : 1;

  std::string character = gm.playerName;
  // Checked before instantiating, because the officer, his driver figure and the camera wiring all
  // depend on this name. The fallback replaces the name for both templates, so the two figures
  // still belong together.
  if (!engine().HasPrefab(character)) {
    pd::Log::Error("hub: no character template \"" + character + "\"; using " + std::string(kDefaultCharacter));
    character = std::string(kDefaultCharacter);
  }
  // The pose is read once and used for both figures, so the driver figure starts exactly where the
  // officer does.
  pd::Transform* at = SpawnPoint();
  pd::Vector3 pos = at->position();
  pd::Quaternion rot = at->rotation();
  pd::GameObject* made = engine().Instantiate(character, pos, rot);
  player = pd::Ref<pd::GameObject>(made);
  if (auto* nav = pd::NavigationSystem::Find(engine())) nav->focus = player;  // walkers near him walk with care
  CarDrive = pd::Ref<pd::GameObject>(engine().Instantiate(character + std::string(kDriverSuffix), pos, rot));
  WireOnFootCamera();

  Invoke("EquipMenuWeapon", 1.f);
  ShowBannerIfAny();
  gm.myXP = pd::PlayerRecord::GetFloat(keys::myXP, keys::myXPDefault);
}

// The on-foot camera rig follows the officer the hub has just made; his walking and his gun take
// their heading and aim from it.
void ZirodaController::WireOnFootCamera() {
  pd::GameObject* p = player.get();
  pd::GameObject* rig = playerCamera.get();
  if (!p || !rig) return;
  if (auto* follow = rig->GetComponent<pd::CameraController>()) {
    // The rig needs its character before SnapToTarget, which places it at once instead of letting
    // it travel across the city from where the scene left it.
    follow->character = p;
    follow->SnapToTarget();
  }
  if (auto* walker = p->GetComponent<pd::CharacterLocomotion>()) walker->lookSource = rig;
  if (auto* gun = p->GetComponent<pd::GunShot>()) gun->aimSource = rig;
}

// Looked up afresh on each call and not cached, so a player that is gone, or one without a Health
// component, gives null and the callers skip their step.
pd::Health* ZirodaController::PlayerHealth() const {
  pd::GameObject* p = player.get();
  return p ? p->GetComponent<pd::Health>() : nullptr;
}

void ZirodaController::Start() {
  pd::Application::SetTargetFrameRate(30);
  pd::Screen::SetNeverSleep(true);
  ShowBannerIfAny();
  // These two events belong to the EquipUnequip class, not to this player's component, so they
  // outlive the hub. OnDestroy has to remove both subscriptions, or a later weapon change would
  // call into a destroyed object.
  pd::EquipUnequip::OnMeleeEquipped.Subscribe(this, &ZirodaController::OnMeleeEquipedDone);
  pd::EquipUnequip::OnMeleeUnequipped.Subscribe(this, &ZirodaController::OnMeleeUnEquipedDone);
}

// This event belongs to the player's own Health, so it is tied to enabling and not to Start.
// Together with OnDisable it keeps a hub that is switched off and on again from being subscribed
// twice.
void ZirodaController::OnEnable() {
  if (pd::Health* h = PlayerHealth()) h->OnDeath.Subscribe(this, &ZirodaController::OnDeath);
}

void ZirodaController::OnDisable() {
  if (pd::Health* h = PlayerHealth()) h->OnDeath.Unsubscribe(this, &ZirodaController::OnDeath);
}

void ZirodaController::OnDestroy() {
  pd::EquipUnequip::OnMeleeEquipped.Unsubscribe(this, &ZirodaController::OnMeleeEquipedDone);
  pd::EquipUnequip::OnMeleeUnequipped.Unsubscribe(this, &ZirodaController::OnMeleeUnEquipedDone);
  // The hub goes with its city: whoever asks for it from another scene finds none.
  if (manager.get().get() == this) manager = pd::Ref<ZirodaController>();
}

// --- player and cameras ----------------------------------------------------------------------------

void ZirodaController::SwitchControls(bool enable) {
  if (enable) SetActive(playerControls, true);
  SetActive(dialogPanel, !enable);
}

void ZirodaController::DisableOrEnablePlayer(bool enable) {
  SwitchControls(enable);
  switch (officerIn()) {
    case OfficerIn::Car:
    // A boat has no camera of its own and uses the car's. The same pairing is made in
    // SetOfficerIn, GetCurrentActiveCamera and ShowActiveCameraObject, so a separate boat camera
    // would have to be added in all of them.
    case OfficerIn::Boat: SetActive(carCamera, enable); break;
    case OfficerIn::Bike: SetActive(bikeCamera, enable); break;
    case OfficerIn::Flying: SetActive(heliCamera, enable); break;
    case OfficerIn::OnFoot:
    case OfficerIn::Plane: SetActive(playerCamera, enable); break;
  }
}

void ZirodaController::DisableOrEnablePlayer(bool enable, pd::Transform* pos) {
  DisableOrEnablePlayer(enable);
  // Only what can be set down at rest is moved: the car, the bike, the officer on foot.
  switch (officerIn()) {
    case OfficerIn::Car:
      // The hub keeps no reference to the vehicle itself; the object its camera follows stands for
      // it. The right car or bike is moved only if SetOfficerIn was given the vehicle when the
      // officer got in.
      if (pd::CarCamera* cam = carCamera.get()) Place(cam->playerCar.get(), pos);
      break;
    case OfficerIn::Bike:
      if (pd::BikeCamera* cam = bikeCamera.get()) Place(cam->target.get(), pos);
      break;
    case OfficerIn::OnFoot:
    case OfficerIn::Plane: Place(player.get(), pos); break;
    case OfficerIn::Boat:
    case OfficerIn::Flying: break;
  }
}

void ZirodaController::StartIntroCamera(const pd::Ref<pd::Component>& mission) {
  DisableOrEnablePlayer(false);
  pd::GameObject* cam = objectCamera.get();
  if (!cam) return;
  // The mission is held as a plain Component, so the cast asks whether it also provides a camera
  // path. It gives null for an unset mission or one without that interface, and the mover then
  // runs the path it already has. The path is set before StartMove, so the flight begins on the
  // new one.
  auto* source = dynamic_cast<IMissionCameraPath*>(mission.get());
  auto* mover = cam->GetComponent<pd::SplineMover>();
  if (mover && source) mover->SetPath(source->CameraPath());
  cam->SetActive(true);
  if (mover) mover->StartMove();
}

void ZirodaController::DeActivatePlayer() { StartIntroCamera(currentMission); }
void ZirodaController::DeActivatePlayer_New() { StartIntroCamera(currentMissionnew); }

void ZirodaController::Respawn() {
  pd::GameObject* p = player.get();
  if (!p) return;
  if (pd::Health* h = PlayerHealth()) h->ResetToFull();
  // The officer is moved, not made again, so the references that the cameras and other parts hold
  // to him stay valid. He returns to the spawn point chosen in Awake.
  Place(p, SpawnPoint());
}

void ZirodaController::ResetObjectPosition(pd::Transform* pos) {
  // Moved before he is shown, so he is not seen for a moment at his old place. The vehicle flags
  // are left alone; only SetOfficerIn brings them into line.
  Place(player.get(), pos);
  SetActive(player, true);
  SetActive(playerCamera, true);
}

OfficerIn ZirodaController::officerIn() const {
  if (isPlayerInCar) return OfficerIn::Car;
  if (isPlayerInBoat) return OfficerIn::Boat;
  if (isPlayerOnBike) return OfficerIn::Bike;
  if (isPlayerFlying) return OfficerIn::Flying;
  if (isPlayerFlyingInPlane) return OfficerIn::Plane;
  // No flag set means on foot, so there is no separate flag for it that could disagree with the
  // others.
  return OfficerIn::OnFoot;
}

void ZirodaController::SetOfficerIn(OfficerIn kind, pd::GameObject* vehicle) {
  // Each flag is assigned, not just the new one raised, so at most one is true afterwards: going
  // from bike to car clears the bike flag in the same call.
  isPlayerInCar = kind == OfficerIn::Car;
  isPlayerInBoat = kind == OfficerIn::Boat;
  isPlayerOnBike = kind == OfficerIn::Bike;
  isPlayerFlying = kind == OfficerIn::Flying;
  isPlayerFlyingInPlane = kind == OfficerIn::Plane;
  // Without a vehicle the rig keeps the target it had, which is what getting out to walk needs.
  if (vehicle) {
    switch (kind) {
      case OfficerIn::Car:
      case OfficerIn::Boat:
        if (pd::CarCamera* cam = carCamera.get()) cam->SetTarget(vehicle);
        break;
      case OfficerIn::Bike:
        if (pd::BikeCamera* cam = bikeCamera.get()) cam->target = pd::Ref<pd::GameObject>(vehicle);
        break;
      case OfficerIn::Flying:
        if (pd::FlyingCamera* cam = heliCamera.get()) cam->target = pd::Ref<pd::GameObject>(vehicle);
        break;
      case OfficerIn::Plane:
        if (pd::JetCamera* cam = planeCamera.get()) cam->target = pd::Ref<pd::GameObject>(vehicle);
        break;
      case OfficerIn::OnFoot: break;
    }
  }
  // The flags and the rig's target are already set here, and the objects are switched before the
  // event goes out. A listener that asks for GetCurrentActiveCamera therefore gets the new camera
  // with its rig already showing.
  ShowActiveCameraObject();
  CurrentActiveCamera();
}

// Gives the Camera itself, while ShowActiveCameraObject switches the rig objects. Both choose by
// officerIn and have to stay in step, or indicators would aim through a camera whose rig is
// hidden. The result is null if that camera was not set in the scene.
pd::Camera* ZirodaController::GetCurrentActiveCamera() const {
  switch (officerIn()) {
    case OfficerIn::Car:
    case OfficerIn::Boat: return Camera_Car.get();
    case OfficerIn::Bike: return Camera_Bike.get();
    case OfficerIn::Flying: return drone_Camera.get();
    case OfficerIn::Plane: return plane_Camera.get();
    case OfficerIn::OnFoot: break;
  }
  return Camera_Player.get();
}

void ZirodaController::CurrentActiveCamera() {
  if (!onCameraChanged.empty()) onCameraChanged.Raise();
}

void ZirodaController::ShowActiveCameraObject() {
  OfficerIn in = officerIn();
  bool car = in == OfficerIn::Car || in == OfficerIn::Boat;
  SetActive(carCamera, car);
  SetActive(bikeCamera, in == OfficerIn::Bike);
  SetActive(heliCamera, in == OfficerIn::Flying);
  SetActive(planeCamera, in == OfficerIn::Plane);
  SetActive(playerCamera, in == OfficerIn::OnFoot);
}

void ZirodaController::EquipMenuWeapon() {
  // This runs from a timer one second after Awake, so the player is looked up again and may be
  // gone by then.
  pd::GameObject* p = player.get();
  auto* equip = p ? p->GetComponent<pd::EquipUnequip>() : nullptr;
  // An empty list has to be turned away here, because the fallback index 0 would point at nothing.
  // With three item sets a saved 3 is out of range and becomes 0, while a saved 2 is kept.
  if (!equip || equip->itemSets.empty()) return;
  // A saved weapon the character does not have falls back to the first item set.
  int index = keys::ReadIndex(keys::SelectedWeapon, equip->itemSets.size()).value_or(0);
  equip->StartEquipUnequip(index);
}

void ZirodaController::OnMeleeEquipedDone() {
  if (pd::Image* l = leftHitSprite.get()) l->sprite = meleeSprite;
  if (pd::Image* r = rightHitSprite.get()) r->sprite = meleeSprite;
}

void ZirodaController::OnMeleeUnEquipedDone() {
  if (pd::Image* l = leftHitSprite.get()) l->sprite = defualtSprite;
  if (pd::Image* r = rightHitSprite.get()) r->sprite = defualtSprite;
}

void ZirodaController::OnDeath(pd::Vector3, pd::Vector3, pd::GameObject*) {
  // The death dialog is opened by the scene's own wiring of the player's death.
}

void ZirodaController::Timeset() { pd::Time::SetTimeScale(1.f); }

// --- missions --------------------------------------------------------------------------------------

void ZirodaController::MissionComplete() {
  SetActive(objectHelpButton, false);
  Show(canvasDialog);
  pd::PlayerRecord::SetInt(keys::TotalMissionDone, pd::PlayerRecord::GetInt(keys::TotalMissionDone) + 1);
  // The giver's progress; a job with no giver (a radio-call quest) raises "Mission".
  std::string progressKey = currentActiveMisson + std::string(keys::missionSuffix);
  pd::PlayerRecord::SetInt(progressKey, pd::PlayerRecord::GetInt(progressKey) + 1);
  // Cleared only once the progress key is built from it. Cleared earlier, a job for VIPDealer
  // would raise "Mission" instead of "VIPDealerMission".
  currentActiveMisson.clear();
  Show(missionCompleteDialog);
  MGameManager::Instance().ResetAllValues();
  // The passed dialog takes the objective's place: the message box closes under it at once.
  if (MessageDialog* box = MessageDialog::Instance.get().get()) {
    box->CloseDialog();
    box->CloseAnimator();
  }
  SetActive(timer, false);
  DestroyIndicators();
  if (pd::AnalyticsHub* hub = pd::AnalyticsHub::Instance.get().get())
    hub->LogEvent("Complete_" + std::to_string(pd::PlayerRecord::GetInt(keys::M_Num)));
  // Read again before it is raised, so the reports carry different numbers: with 5 stored, the
  // analytics event is "Complete_5", the record gets 6 and the attribution event carries 4.
  // Changing the order would shift these series against the data already collected.
  int done = pd::PlayerRecord::GetInt(keys::M_Num);
  pd::PlayerRecord::SetInt(keys::M_Num, done + 1);
  // One save after the total, the giver's progress and the mission number have all been raised, so
  // they are written out together.
  pd::PlayerRecord::Save();
  pd::Attribution::TrackCustomEvent("Complete", {{"Complete", static_cast<long long>(done) - 1}});
}

void ZirodaController::MissionFailed(std::string message) {
  if (!message.empty()) {
    // The text is filled in before the dialog opens. Its line is found by the child's name, so a
    // dialog whose child is not called "message" still opens, but with its old text.
    pd::GameObject* dialog = missionFailedDialog.get();
    pd::Transform* line = dialog ? dialog->transform().Find("message") : nullptr;
    if (pd::Text* t = line ? line->gameObject()->GetComponent<pd::Text>() : nullptr) t->text = message;
  }
  SetActive(objectHelpButton, false);
  SetActive(dialogCanvas, true);
  Show(missionFailedDialog);
  // A failed job raises no saved counter. Dropping the name also keeps a later job without a giver
  // from being credited to this one.
  currentActiveMisson.clear();
  DestroyIndicators();
}

void ZirodaController::ShowOutOfTimeDialog() {
  // The giver's name stays: the dialog offers more time, and a job finished in that time still
  // counts for its giver. Restart and home reload the scene, which clears it.
  SetActive(objectHelpButton, false);
  SetActive(dialogCanvas, true);
  SetActive(timer, false);
  Show(outOfTimeDialog);
}

void ZirodaController::SetTime(int min, int sec) {
  pd::GameObject* t = timer.get();
  if (!t) return;
  t->SetActive(true);
  // The countdown is reached by message name, so the hub does not need its type. The order is part
  // of the contract: minutes first, then seconds.
  pd::Value args[] = {pd::Value(min), pd::Value(sec)};
  t->SendMessage("StartTime", args);
}

void ZirodaController::MissionBlendAnimation() { MissionBlendAnimation(2.f, 2.f); }

void ZirodaController::MissionBlendAnimation(float speed, float delay) {
  pd::Image* img = blendImage.get();
  if (!img) return;
  pd::GameObject* go = img->gameObject();
  go->SetActive(true);
  pd::Tween::Alpha(go, 1.f, speed);
  pd::Tween::Alpha(go, 0.f, 2.f).SetDelay(delay);
  // A fixed time, not worked out from the arguments. With the default delay of 2 the fade-out
  // takes another 2 seconds and ends at 4, just before the image is switched off. A longer delay
  // needs a longer time here, or the fade is cut short.
  Invoke("DeActivateBlendImage", 4.1f);
}

void ZirodaController::DeActivateBlendImage() {
  if (pd::Image* img = blendImage.get()) img->gameObject()->SetActive(false);
}

void ZirodaController::EnableDealer() { SetActive(dealer, true); }
void ZirodaController::ActivePoliceRadio() { SetActive(zirodaPolice_Radio, true); }

void ZirodaController::UpdateWarning() {
  if (MGameManager::Instance().MissionType != "IntroMission") return;
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowMessage("Get Back To Objective Vehicle", 5.f);
}

void ZirodaController::ActivatePathAssist(pd::GameObject* target) {
  pd::GameObject* guide = guidePath.get();
  pd::GameObject* p = player.get();
  if (!guide || !target) return;
  pd::Vector3 to = target->transform().position();
  // The target goes over as three coordinates, not as an object, so the guide does not follow a
  // target that moves; call this again for a new position.
  pd::Value args[] = {pd::Value(to.x), pd::Value(to.y), pd::Value(to.z)};
  guide->SendMessage("SetTarget", args);
  // As the officer's child the guide travels along with him. Without a player it is still shown,
  // at the place where it last stood.
  if (p) {
    guide->transform().SetPosition(p->transform().position());
    guide->transform().SetParent(&p->transform());
  }
  guide->SetActive(true);
}

void ZirodaController::DeActivatePathAssist() {
  pd::GameObject* guide = guidePath.get();
  if (!guide) return;
  guide->SetActive(false);
  // Released from the officer as well as hidden; otherwise it would go on moving with him and
  // would be destroyed along with him.
  guide->transform().SetParent(nullptr);
}

void ZirodaController::GoToPoliceStation() {
  // Time scale and listener volume hold for the whole application, not for one scene. Left as they
  // are, a game stopped at time scale 0 would still be stopped after the station has loaded.
  pd::Time::SetTimeScale(1.f);
  pd::AudioListener::volume = MGameManager::Instance().volume;
  MGameManager::Instance().ResetAllValues();
  pd::SceneLoader::Load("PoliceStation");
}

// --- indicators ----------------------------------------------------------------------------------

void ZirodaController::InitScreenIndicator(pd::GameObject* target, std::string_view sprite) {
  pd::GameObject* controls = playerControls.get();
  pd::GameObject* ind = engine().Instantiate(screenIndicator, controls ? &controls->transform() : nullptr);
  if (!ind) return;
  // The indicator gets its camera and target before it is switched on, so it does not appear with
  // nothing to point at.
  if (IScreenIndicator* aim = FindOn<IScreenIndicator>(ind)) aim->SetValues(GetCurrentActiveCamera(), target, std::string(sprite));
  ind->SetActive(true);
  // Two records with different uses: tempIndicator is just the newest one, which
  // UpdateScreenIndicator retargets, while indicatorHolder keeps each one made, so that
  // DestroyIndicators can also remove the older ones.
  tempIndicator = pd::Ref<pd::GameObject>(ind);
  indicatorHolder.emplace_back(ind);
}

void ZirodaController::UpdateScreenIndicator(pd::GameObject* target) {
  pd::GameObject* ind = tempIndicator.get();
  if (!ind) {
    InitScreenIndicator(target);
    return;
  }
  // Reuses the newest indicator instead of adding another. The current camera is handed over again
  // too, so an indicator made on foot aims correctly after the officer has got into a vehicle.
  if (IScreenIndicator* aim = FindOn<IScreenIndicator>(ind)) aim->SetValues(GetCurrentActiveCamera(), target, {});
}

void ZirodaController::DestroyIndicators() {
  for (auto& r : indicatorHolder)
    if (pd::GameObject* ind = r.get()) pd::Destroy(ind);
  indicatorHolder.clear();
  // The last one is gone too; a retarget in this frame makes a fresh one.
  tempIndicator.reset();
}

// --- pools and effects -----------------------------------------------------------------------------

void ZirodaController::AddInPool(pd::GameObject* child, pd::GameObject* parent) {
  // Being in a pool means no more than being a child of its object; TakeEffect looks at nothing
  // else. Only the parent changes here, so an object that is still showing stays visible.
  if (child && parent) child->transform().SetParent(&parent->transform());
}

void ZirodaController::AddInLuxuryPool(pd::GameObject* child, pd::GameObject* parent) { AddInPool(child, parent); }

// Takes the pool's first child, or makes a new object from the template if the pool is unset or
// empty. A pool with two children serves two calls, and the third gets a new object.
pd::GameObject* ZirodaController::TakeEffect(const pd::Ref<pd::GameObject>& pool, const std::string& prefab,
                                             const pd::Vector3& pos, const pd::Quaternion& rot) {
  pd::GameObject* holder = pool.get();
  if (!holder || holder->transform().childCount() == 0) return engine().Instantiate(prefab, pos, rot);
  pd::GameObject* fx = holder->transform().GetChild(0)->gameObject();
  // Taken out of the pool at once, so the next call cannot pick the same effect while it is still
  // playing. It is placed before being switched on, so it does not start at its old position.
  fx->transform().SetParent(nullptr);
  fx->transform().SetPositionAndRotation(pos, rot);
  fx->SetActive(true);
  return fx;
}

pd::GameObject* ZirodaController::InitRedRocketMuzzlePrefab(const pd::Vector3& pos, const pd::Quaternion& rot) {
  return TakeEffect(muzzlePrefabObjectPool, redRocketMuzzlePrefab, pos, rot);
}

pd::GameObject* ZirodaController::InitRedRocketHitPrefab(const pd::Vector3& pos, const pd::Quaternion&) {
  // The impact faces by the flying camera: its forward direction read as Euler angles in degrees.
  pd::Quaternion rot;
  if (pd::FlyingCamera* cam = heliCamera.get()) rot = pd::Quaternion::Euler(cam->transform()->forward());
  pd::GameObject* fx = TakeEffect(hitPrefabObjectPool, redRocketHitPrefab, pos, rot);
  if (pd::AudioSource* s = hitFXAudioSource.get()) s->Play();
  return fx;
}

pd::GameObject* ZirodaController::TakeWreck(const pd::Ref<pd::GameObject>& holder, const std::string& prefab,
                                            pd::Transform* pos) {
  // Without a place there is no wreck, so callers must be ready for null. A missing or empty
  // holder is no failure: the wreck is then made from the template.
  if (!pos) return nullptr;
  pd::GameObject* h = holder.get();
  if (!h || h->transform().childCount() == 0) return engine().Instantiate(prefab, pos->position(), pos->rotation());
  pd::GameObject* wreck = h->transform().GetChild(0)->gameObject();
  wreck->transform().SetPositionAndRotation(pos->position(), pos->rotation());
  wreck->SetActive(true);
  return wreck;
}

pd::GameObject* ZirodaController::InitDestructiveCar(pd::Transform* pos) {
  return TakeWreck(destructiveCarHolder, desructiveCar, pos);
}
pd::GameObject* ZirodaController::InitDestructiveBike(pd::Transform* pos) {
  return TakeWreck(destructiveBikeHolder, desructiveBike, pos);
}
pd::GameObject* ZirodaController::InitDestructiveHeli(pd::Transform* pos) {
  return TakeWreck(destructiveHeliHolder, desructiveHeli, pos);
}

void ZirodaController::ActiveTrafficSpawner() { SetActive(trafficSpawner, true); }

// --- police and combat -------------------------------------------------------------------------------

void ZirodaController::Busting(bool b) {
  isBusting = b;
  if (b) SetActive(bustedObj, true);
}

void ZirodaController::ActiveBusted() { SetActive(bustedObj, true); }

// Only counts: each call adds one to normalPeopleKilled, and no clock is touched.
void ZirodaController::StartTimer() { ++normalPeopleKilled; }

void ZirodaController::UpdateCopBar(float value) {
  // Up for the good cop (arrests, passed jobs), down for the bad (civilians killed); the two
  // shares stay within 0..1 and always make 1 together.
  goodCop = pd::Mathf::Clamp01(goodCop + value);
  // Derived from the clamped share and not adjusted by itself, so the two cannot drift apart. From
  // a goodCop of 0.3, a value of -0.5 stops at 0 and badCop becomes 1; a following +0.25 gives
  // 0.25 and 0.75. What goes beyond the limit is not remembered.
  badCop = 1.f - goodCop;
  RedrawCopBar();
}

void ZirodaController::RedrawCopBar() {
  pd::Image* bar = copBar.get();
  pd::Image* icon = copMeter.get();
  // The bar shows the larger share, so its fill does not drop below one half: a goodCop of 0.4
  // draws red at 0.6. An even 0.5 counts as good. Bar and icon are checked separately, so either
  // may be missing from the scene.
  if (badCop <= goodCop) {
    if (bar) {
      bar->color = pd::Color{0.f, 110.f / 255.f, 1.f, 0.8f};
      bar->fillAmount = pd::Mathf::Clamp01(goodCop);
    }
    if (icon) icon->sprite = goodCopMeter;
  } else {
    if (bar) {
      bar->color = pd::Color{1.f, 0.f, 0.f, 1.f};
      bar->fillAmount = pd::Mathf::Clamp01(badCop);
    }
    if (icon) icon->sprite = badCopMeter;
  }
}

const pd::MethodTable& ZirodaController::Methods() const {
  // Built once, on the first call, and chained to the base class's table. Invoke finds its methods
  // by these names, so EquipMenuWeapon and DeActivateBlendImage must stay listed as spelled in
  // their calls. MissionBlendAnimation and DisableOrEnablePlayer are overloaded, and a bare member
  // pointer would not say which version is meant; BlendNoArgs and EnableOnly each stand for one of
  // them.
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"MissionComplete", &ZirodaController::MissionComplete},
                                      {"MissionFailed", &ZirodaController::MissionFailed},
                                      {"ShowOutOfTimeDialog", &ZirodaController::ShowOutOfTimeDialog},
                                      {"SetTime", &ZirodaController::SetTime},
                                      {"MissionBlendAnimation", &ZirodaController::BlendNoArgs},
                                      {"DeActivateBlendImage", &ZirodaController::DeActivateBlendImage},
                                      {"EnableDealer", &ZirodaController::EnableDealer},
                                      {"ActivePoliceRadio", &ZirodaController::ActivePoliceRadio},
                                      {"UpdateWarning", &ZirodaController::UpdateWarning},
                                      {"DeActivatePathAssist", &ZirodaController::DeActivatePathAssist},
                                      {"GoToPoliceStation", &ZirodaController::GoToPoliceStation},
                                      {"DestroyIndicators", &ZirodaController::DestroyIndicators},
                                      {"ActiveTrafficSpawner", &ZirodaController::ActiveTrafficSpawner},
                                      {"DisableOrEnablePlayer", &ZirodaController::EnableOnly},
                                      {"DeActivatePlayer", &ZirodaController::DeActivatePlayer},
                                      {"DeActivatePlayer_New", &ZirodaController::DeActivatePlayer_New},
                                      {"Respawn", &ZirodaController::Respawn},
                                      {"CurrentActiveCamera", &ZirodaController::CurrentActiveCamera},
                                      {"ShowActiveCameraObject", &ZirodaController::ShowActiveCameraObject},
                                      {"EquipMenuWeapon", &ZirodaController::EquipMenuWeapon},
                                      {"OnMeleeEquipedDone", &ZirodaController::OnMeleeEquipedDone},
                                      {"OnMeleeUnEquipedDone", &ZirodaController::OnMeleeUnEquipedDone},
                                      {"Timeset", &ZirodaController::Timeset},
                                      {"Busting", &ZirodaController::Busting},
                                      {"ActiveBusted", &ZirodaController::ActiveBusted},
                                      {"StartTimer", &ZirodaController::StartTimer},
                                      {"UpdateCopBar", &ZirodaController::UpdateCopBar}});
  return table;
}

}  // namespace game
