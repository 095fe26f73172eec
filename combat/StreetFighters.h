#pragma once
// The gangs and armed passers-by who belong to the streets, not to a job: each spot has its
// fighter, created when the city starts. A fighter who is gone (shot and taken away, or sent off
// when a job ended) comes back at his spot while no job runs and the officer is far from it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class WaypointGroup;

class StreetFighters : public pd::Component {
 public:
  struct Spot {
    std::string fighter;  // the template
    pd::Vector3 position;
    float yaw = 0.f;
    pd::Ref<WaypointGroup> route;
    pd::Ref<pd::GameObject> current;
  };

  std::vector<Spot> spots;
  float checkEvery = 5.f;
  float comeBackDistance = 120.f;  // the officer at least this far from the spot

  int present() const;

  void OnEnable() override;

 private:
  pd::Routine Keep();
  void Place(Spot& s);
};

}  // namespace game
