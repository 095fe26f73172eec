#pragma once
// The edge of the world. The land is walled by barriers a car cannot pass and the east by the sea;
// whatever still gets below the ground (a car driven off a quay into the water, a body pushed
// through the floor) drops into a catch volume under the whole map, and this component puts it back
// on the nearest road, at rest and facing along it. The officer on foot is also checked every few
// frames, in case his controller moves him without touching the volume.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {
class Collider;
}

namespace game {

class WorldEdge : public pd::Component {
 public:
  struct Road {
    pd::Vector2 from, to;  // x, z of the centre line
    float width = 0;
  };

  std::vector<Road> roads;
  float roadLevel = 0.f;          // height of the street surface
  float belowGround = -3.f;       // anything lower than this has fallen out of the world
  int checkEveryFrames = 10;

  // The nearest point of the nearest road's centre line to `from` (height roadLevel) and the
  // road's direction there (the one closer to `heading`). False when there is no road.
  bool NearestRoad(const pd::Vector3& from, const pd::Vector3& heading, pd::Vector3& point,
                   pd::Vector3& along) const;
  // Puts the object (a vehicle, the officer) on the nearest road, stopped. False without roads.
  bool PutBackOnRoad(pd::GameObject* go);
  int putBackCount() const { return putBack_; }

  void Update() override;
  void OnTriggerEnter(pd::Collider* other) override;

 private:
  int frame_ = 0;
  int putBack_ = 0;
};

}  // namespace game
