#pragma once
// The officer's own police car at the station: of `policeCars` (one per car of the car screen),
// the one the player chose ("PolicePlayerCar") is put on `spawnPoint` and shown; the others stay
// hidden (a car waiting in a hidden group is taken out of it). A saved index outside the list (a
// damaged record, a shorter list) takes the first car.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class PoliceCarSpawner : public pd::Component {
 public:
  std::vector<pd::Ref<pd::GameObject>> policeCars;
  pd::Ref<pd::GameObject> spawnPoint;

  void Start() override;
  // The car that was placed, or nullptr.
  pd::GameObject* placed() const { return placed_.get(); }

 private:
  pd::Ref<pd::GameObject> placed_;
};

}  // namespace game
