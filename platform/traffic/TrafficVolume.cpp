/*
 * Keeps an axis-aligned zone and the vehicles counted against its limit, each update re-centring
 * the box and dropping vehicles that were disabled or left, while queries and additions use the
 * cached box and list under one lock.
 */
#include "platform/traffic/TrafficVolume.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/traffic/VehicleAI.h"

namespace pd {

void TrafficVolume::CacheBounds() {
  Vector3 c = transform()->position();
  std::lock_guard lock(mutex_);
  min_ = c - size * 0.5f;
  max_ = c + size * 0.5f;
}

bool TrafficVolume::ContainsPoint(const Vector3& p) const {
  std::lock_guard lock(mutex_);
  return p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y && p.z >= min_.z && p.z <= max_.z;
}

bool TrafficVolume::AllowedToSpawn() const {
  std::lock_guard lock(mutex_);
  return allowSpawning && (maxVehicles <= 0 || static_cast<int>(vehicles_.size()) < maxVehicles);
}

void TrafficVolume::AddVehicle(VehicleAI* ai) {
  if (!ai) return;
  std::lock_guard lock(mutex_);
  // A vehicle listed twice would use up two places of the limit.
  for (const Ref<VehicleAI>& v : vehicles_)
    if (v == ai) return;
  vehicles_.push_back(ai);
}

int TrafficVolume::vehicleCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(vehicles_.size());
}

void TrafficVolume::Awake() {
  vehicles_.reserve(64);
  CacheBounds();
}

void TrafficVolume::Update() {
  // Has to return before the lock below is taken, since it locks the same non-recursive mutex.
  CacheBounds();
  std::lock_guard lock(mutex_);
  std::erase_if(vehicles_, [&](const Ref<VehicleAI>& v) {
    VehicleAI* ai = v.get();
    if (!ai || !ai->isEnabled()) return true;
    Vector3 p = ai->transform()->position();
    // Height is left out here, unlike in ContainsPoint, so a vehicle above or below the box still
    // counts.
    return !(p.x >= min_.x && p.x <= max_.x && p.z >= min_.z && p.z <= max_.z);
  });
}

}  // namespace pd
