/*
 * Keeps a player vehicle in step with its surroundings as it is woken, driven, left and parked
 * away. EnterVehicle stops the distance check and ExitedVehicle starts it, so it runs while the
 * vehicle stands left behind; `check_` and `checking_` describe that one routine and change
 * together. `doorCharacter_` remembers whose door event is bound, so that leaving or destruction
 * can unbind it. On disable a held point moves from `reservedPos` to `pendingRelease_`, which lets
 * a new reservation begin before the old one ends.
 */
#include "vehicles/VehicleDriveSource.h"

#include "core/Hub.h"
#include "core/MAudioManager.h"
#include "core/GameLayers.h"
#include "core/MGameManager.h"
#include "platform/character/CharacterLocomotion.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/AnalyticsHub.h"
#include "vehicles/DayNight.h"
#include "vehicles/MPooler.h"
#include "vehicles/SpawnSpot.h"
#include "vehicles/VehicleControls.h"

namespace game {

namespace {

// A held spot is passed by the spawners' searches.
void SetPointFree(pd::GameObject* point, bool free) {
  if (!point) return;
  if (auto* s = point->GetComponent<SpawnSpot>()) s->reserved = !free;
}

}  // namespace

// Frees the point held before only if it is a different one, so reserving the same point twice
// leaves it held throughout. Null changes nothing; letting go is the work of DeReservedPos.
void VehicleDriveSource::ReservePoint(pd::GameObject* point) {
  if (!point) return;
  if (reservedPos && reservedPos.get() != point) SetPointFree(reservedPos.get(), true);
  reservedPos = point;
  SetPointFree(point, false);
}

void VehicleDriveSource::DeReservedPos() {
  SetPointFree(reservedPos.get(), true);
  reservedPos.reset();
}

void VehicleDriveSource::ReleasePending() {
  SetPointFree(pendingRelease_.get(), true);
  pendingRelease_.reset();
}

void VehicleDriveSource::OnEnable() {
  // Heard from the first wake until the vehicle is destroyed, pooled or not: a vehicle is woken
  // and parked away all through play, and that then touches no handler list.
  if (!listening_) {
    DayNight::OnNightCome.Subscribe(this, &VehicleDriveSource::OnNightTime);
    DayNight::OnDayCome.Subscribe(this, &VehicleDriveSource::OnDayTime);
    listening_ = true;
  }
  DayNight::isNight.get() ? OnNightTime() : OnDayTime();
}

void VehicleDriveSource::OnNightTime() {
  isLightOn = true;
  if (pd::GameObject* l = headLight.get()) l->SetActive(true);
}

void VehicleDriveSource::OnDayTime() {
  isLightOn = false;
  if (pd::GameObject* l = headLight.get()) l->SetActive(false);
}

void VehicleDriveSource::OnDisable() {
  // Routines end with the object; the check is no longer running.
  checking_ = false;
  check_ = {};
  // Tested after the check's state is cleared, since the routine ends even for a vehicle that
  // keeps its point.
  if (!reservedPos || keepsPointWhenDisabled) return;
  if (releaseDelay <= 0.f) {
    DeReservedPos();
    return;
  }
  // An earlier pending release (disabled twice within the delay) goes at once.
  if (pendingRelease_) ReleasePending();
  // The point is moved, not shared: with `reservedPos` empty, a ReservePoint during the wait
  // cannot free or replace the old one. With a delay of 10, a vehicle disabled at second 50 and
  // placed elsewhere at second 55 frees its old point at second 60 and keeps the new one.
  pendingRelease_ = reservedPos;
  reservedPos.reset();
  Invoke("ReleasePending", releaseDelay);
}

void VehicleDriveSource::OnDestroy() {
  // Gone with the city: nothing may call it after this.
  if (listening_) {
    DayNight::OnNightCome.Unsubscribe(this, &VehicleDriveSource::OnNightTime);
    DayNight::OnDayCome.Unsubscribe(this, &VehicleDriveSource::OnDayTime);
    listening_ = false;
  }
  // Still set only if the vehicle is destroyed between EnterVehicle and the end of ExitedVehicle;
  // the character outlives the vehicle then, and its event must not keep a handler on it.
  if (auto* loco = doorCharacter_ ? doorCharacter_->GetComponent<pd::CharacterLocomotion>() : nullptr)
    loco->OnAnimatorOpenCloseDoor.Unsubscribe(this, &VehicleDriveSource::OpenCloseDoor);
}

void VehicleDriveSource::OpenCloseDoor() {
  // The base call comes first, so the clip is chosen from `m_OpenedDoor` as that call leaves it.
  pd::DriveSource::OpenCloseDoor();
  if (!hasDoor()) return;
  if (MAudioManager* audio = MAudioManager::Instance.get().get())
    m_OpenedDoor ? audio->OpenCarDoorClip() : audio->CloseCarDoorClip();
}

std::string_view VehicleDriveSource::drivenTag() const { return tags::Player; }

void VehicleDriveSource::EnterVehicle(pd::GameObject* character) {
  pd::DriveSource::EnterVehicle(character);
  // Stopped as soon as he starts to get in, not when he is seated, so that the vehicle is not
  // given back while he is at the door.
  StopDistanceCheck();
  if (auto* loco = character ? character->GetComponent<pd::CharacterLocomotion>() : nullptr) {
    loco->OnAnimatorOpenCloseDoor.Subscribe(this, &VehicleDriveSource::OpenCloseDoor);
    doorCharacter_ = character;
  }
  if (roadVehicle) {
    gameObject()->tag = drivenTag();
    gameObject()->layer = LayerNumber(Layer::PlayerCar);
  }
}

void VehicleDriveSource::EnteredVehicle(pd::GameObject* character) {
  pd::DriveSource::EnteredVehicle(character);
  SetControl(true);
  // A vehicle the officer drives belongs to no holder.
  gameObject()->transform().SetParent(nullptr);
  if (ZirodaController* hub = Hub()) {
    if (setsOfficerIn) hub->SetOfficerIn(officerIn, gameObject());
    if (pd::GameObject* action = hub->ActionButton.get()) action->SetActive(true);
    // The warning sends the officer back to the job's own car; getting into that one needs none.
    if (MGameManager::Instance().isInMission && !gameObject()->CompareTag(tags::PolicePlayer)) hub->UpdateWarning();
  }
  if (VehicleControls* controls = VehicleControls::inst.get().get()) controls->ShowFor(this);
  if (!drivingEvent.empty())
    if (pd::AnalyticsHub* a = pd::AnalyticsHub::Instance.get().get()) a->LogEvent(drivingEvent);
}

// Control and the hub's flag go at the start of the exit. A road vehicle changes layer here too
// but keeps its driven tag until ExitedVehicle, so between the two calls it is on the parked layer
// with the player's tag.
void VehicleDriveSource::ExitVehicle(pd::GameObject* character) {
  pd::DriveSource::ExitVehicle(character);
  SetControl(false);
  if (VehicleControls* controls = VehicleControls::inst.get().get()) controls->ShowFor(nullptr);
  if (ZirodaController* hub = Hub(); hub && setsOfficerIn) hub->SetOfficerIn(OfficerIn::OnFoot);
  if (roadVehicle) gameObject()->layer = LayerNumber(Layer::ParkedCar);
}

void VehicleDriveSource::ExitedVehicle(pd::GameObject* character) {
  if (roadVehicle) {
    gameObject()->tag = tags::TrafficCar;
    if (character) character->tag = tags::Player;
  }
  pd::DriveSource::ExitedVehicle(character);
  // Unbound here and not in ExitVehicle, because the door still opens and closes between the two
  // calls and its sound depends on this handler.
  if (auto* loco = doorCharacter_ ? doorCharacter_->GetComponent<pd::CharacterLocomotion>() : nullptr)
    loco->OnAnimatorOpenCloseDoor.Unsubscribe(this, &VehicleDriveSource::OpenCloseDoor);
  doorCharacter_.reset();
  if (ZirodaController* hub = Hub())
    if (pd::GameObject* action = hub->ActionButton.get()) action->SetActive(false);
  StartDistanceCheck();
}

void VehicleDriveSource::StartDistanceCheck() {
  StopDistanceCheck();
  // An inactive vehicle gets no routine, and distanceCheckRunning stays false for it.
  if (!gameObject()->activeInHierarchy()) return;
  checking_ = true;
  check_ = StartCoroutine(DistanceCheck());
}

void VehicleDriveSource::StopDistanceCheck() {
  if (!check_.empty()) StopCoroutine(check_);
  check_ = {};
  checking_ = false;
}

bool VehicleDriveSource::CheckDistanceOnce() {
  ZirodaController* hub = Hub();
  pd::GameObject* player = hub ? hub->player.get() : nullptr;
  // Without a player to measure from, or with a character still in the vehicle, nothing is given
  // back and the routine goes on to its next wait.
  if (!player || m_Character) return false;
  const float d2 = pd::Vector3::SqrDistance(transform()->position(), player->transform().position());
  // Squared lengths are compared, which spares a square root. With `farDistance` 100 the limit is
  // 10000: an officer 60 m east and 90 m north gives 3600 + 8100 = 11700, and the vehicle goes; at
  // exactly 100 m it stays.
  if (d2 <= farDistance * farDistance) return false;
  // Cleared before GiveBack, which may disable the vehicle: a StopDistanceCheck from there on
  // finds no routine to stop, while DistanceCheck may itself be the caller and still running.
  checking_ = false;
  check_ = {};
  GiveBack();
  return true;
}

pd::Routine VehicleDriveSource::DistanceCheck() {
  for (;;) {
    co_await pd::WaitForSeconds(midWait);
    // CheckDistanceOnce can also be called from outside. It then clears `checking_` without
    // stopping this routine, which ends itself here after its wait.
    if (!checking_) co_return;
    if (CheckDistanceOnce()) co_return;
  }
}

// A vehicle with an MPooler is left wholly to it; one without is only deactivated.
void VehicleDriveSource::GiveBack() {
  if (auto* pooler = GetComponent<MPooler>()) {
    pooler->Pooler();
    return;
  }
  gameObject()->SetActive(false);
}

const pd::MethodTable& VehicleDriveSource::Methods() const {
  // OnDisable passes "ReleasePending" to Invoke as a string, so the entry here and that call must
  // keep the same spelling.
  static const pd::MethodTable table(&Component::Methods(), {
      {"ReleasePending", &VehicleDriveSource::ReleasePending},
      {"DeReservedPos", &VehicleDriveSource::DeReservedPos},
      {"OnNightTime", &VehicleDriveSource::OnNightTime},
      {"OnDayTime", &VehicleDriveSource::OnDayTime},
  });
  return table;
}

}  // namespace game
