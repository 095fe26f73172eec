/*
 * Places pooled vehicles near the officer and takes them back once he is far away, in two endless
 * routines started by OnEnable. FindSpawnPoints fills `positions` and `t` through Collect, then
 * hands the hits one by one to PlaceOn, which records each vehicle in `spawned`. CheckFar walks
 * that list and returns the distant ones. `positions` and `t` are shared by every search, so a
 * Collect made during a placement wait replaces the hits that the routine is still working
 * through.
 */
#include "vehicles/VehicleSpawner.h"

#include <algorithm>
#include <span>

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "vehicles/VehicleDriveSource.h"

namespace game {

bool VehicleSpawner::AddPoint(SpawnSpot* spot) {
  // The mask holds one bit per layer: a spot on layer 9 needs bit 1 << 9 = 512 set in
  // `ignoreMask`. Despite its name, the mask lists the layers accepted, and with its default of 0
  // each spot is refused.
  if (!spot || !(ignoreMask & (1 << spot->gameObject()->layer))) return false;
  points.Add(spot);
  return true;
}

void VehicleSpawner::Awake() {
  // `positions` has room for kMaxBuffer hits and Collect makes a span of `bufferSize` over it, so
  // a larger value would run past the array.
  bufferSize = std::clamp(bufferSize, 1, kMaxBuffer);
  points.set_cellSize(radius);
  // Room for every vehicle the pool can have out, so adding to the list never allocates.
  spawned.reserve(static_cast<size_t>(placeWhileAtMost) + 8);
}

void VehicleSpawner::OnEnable() {
  StartCoroutine(FindSpawnPoints());
  StartCoroutine(CheckFar());
}

int VehicleSpawner::Collect() {
  // Reset first, so that with no player the hits of an earlier search are not placed on.
  t = 0;
  ZirodaController* hub = Hub();
  pd::GameObject* player = hub ? hub->player.get() : nullptr;
  if (!player) return 0;
  t = points.Collect(player->transform().position(), radius,
                     std::span<SpawnSpot*>(positions.data(), static_cast<size_t>(bufferSize)));
  return t;
}

bool VehicleSpawner::CanPlace() const {
  const int* counter = LiveCounter(pool);
  pd::GameObject* holder = PoolObject(pool);
  // The counter is compared before the new vehicle is added: with `placeWhileAtMost` 3, a count of
  // 3 still allows one more, which makes 4 out.
  return counter && *counter <= placeWhileAtMost && holder && holder->transform().childCount() > 0;
}

bool VehicleSpawner::PlaceOn(int i) {
  // Everything is tested again for each hit, since the routine may have waited since the search
  // and the counter, the pool or the spot may have changed.
  if (i < 0 || i >= t || !CanPlace()) return false;
  SpawnSpot* point = positions[static_cast<size_t>(i)];
  if (!point || !point->isFree()) return false;
  pd::GameObject* holder = PoolObject(pool);
  pd::GameObject* vehicle = holder->transform().GetChild(0)->gameObject();
  p = vehicle;
  // Taken out of the holder first, so the next GetChild(0) finds another vehicle. Point, position
  // and rotation are set before SetActive, so the vehicle wakes in its place with its point
  // already held.
  vehicle->transform().SetParent(nullptr);
  pd::Transform& at = point->gameObject()->transform();
  auto* source = vehicle->GetComponent<VehicleDriveSource>();
  if (source) source->ReservePoint(point->gameObject());
  const float lift = source ? source->spawnLift : 0.f;
  vehicle->transform().SetPositionAndRotation(at.position() + pd::Vector3::up() * lift, at.rotation());
  ++poolMoves.get();
  vehicle->SetActive(true);
  if (source) source->Placed();
  spawned.emplace_back(vehicle);
  if (auto* pooler = vehicle->GetComponent<MPooler>()) pooler->MarkOut(this);
  if (int* counter = LiveCounter(pool)) ++*counter;
  return true;
}

int VehicleSpawner::SearchAndPlace() {
  Collect();
  int placed = 0;
  for (int i = 0; i < t && PlaceOn(i); ++i) ++placed;
  return placed;
}

pd::Routine VehicleSpawner::FindSpawnPoints() {
  for (;;) {
    co_await pd::WaitForSeconds(searchEvery);
    Collect();
    for (int i = 0; i < t; ++i) {
      if (placeWait > 0.f) co_await pd::WaitForSeconds(placeWait);
      // One refusal ends the pass, even if only this spot was taken; the remaining hits wait for
      // the next search.
      if (!PlaceOn(i)) break;
    }
    AfterSearch();
  }
}

void VehicleSpawner::ReturnFar(pd::GameObject* vehicle) {
  if (auto* pooler = vehicle->GetComponent<MPooler>(); pooler && pooler->Pooler()) return;
  // Not taken back by a pooler: deactivate and drop it here.
  Forget(vehicle);
  vehicle->SetActive(false);
}

int VehicleSpawner::CheckFarOnce() {
  ZirodaController* hub = Hub();
  pd::GameObject* player = hub ? hub->player.get() : nullptr;
  if (!player) return 0;
  const pd::Vector3 at = player->transform().position();
  const float limit = radius * radius;
  int returned = 0;
  // Walk backwards: a return removes the vehicle from the list.
  for (size_t i = spawned.size(); i-- > 0;) {
    // One return may remove more than one entry, as Forget erases each match, so the index can lie
    // past the new end.
    if (i >= spawned.size()) continue;
    pd::GameObject* v = spawned[i].get();
    if (!v) {
      spawned.erase(spawned.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (pd::Vector3::SqrDistance(v->transform().position(), at) > limit) {
      ReturnFar(v);
      ++returned;
    }
  }
  return returned;
}

pd::Routine VehicleSpawner::CheckFar() {
  for (;;) {
    co_await pd::WaitForSeconds(farEvery);
    CheckFarOnce();
  }
}

void VehicleSpawner::Forget(pd::GameObject* vehicle) {
  std::erase_if(spawned, [vehicle](const pd::Ref<pd::GameObject>& r) { return r.get() == vehicle; });
}

}  // namespace game
