#pragma once
// A zone of the city that limits traffic: vehicles may be spawned inside it only while it allows
// spawning and holds fewer than `maxVehicles` (0: no limit). The list of vehicles placed in it is
// kept under a lock (the spawner's worker adds to it); the main thread drops vehicles that left.
#include <mutex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class VehicleAI;

class TrafficVolume : public Component {
 public:
  Vector3 size{20, 10, 20};  // box centred on the object, axis-aligned
  bool allowSpawning = true;
  int maxVehicles = 0;

  // The box is cached on the main thread each frame, so the worker never reads the transform.
  bool ContainsPoint(const Vector3& p) const;
  bool AllowedToSpawn() const;
  void AddVehicle(VehicleAI* ai);
  int vehicleCount() const;

  void Awake() override;
  void Update() override;

 private:
  void CacheBounds();
  mutable std::mutex mutex_;
  Vector3 min_, max_;
  std::vector<Ref<VehicleAI>> vehicles_;
};

}  // namespace pd
