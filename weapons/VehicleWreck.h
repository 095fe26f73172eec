#pragma once
// A rocket's end of a vehicle: a player's car at the kerb (its pooler) or a traffic car is replaced
// by its burnt wreck, which bursts apart where it stood; the car goes back to its pool (the
// traffic's slot, which brings it back elsewhere later).
namespace pd {
class GameObject;
}

namespace game {

class VehicleWreck {
 public:
  // False when `struck` is no vehicle of either kind.
  static bool Wreck(pd::GameObject* struck);
};

}  // namespace game
