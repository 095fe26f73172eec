#pragma once
// The police response to the officer: while this component is enabled a hunt is on. Every
// `longWait` seconds it sends one more police car, up to one per star, from the first of its
// spawn points (in their order) within `spawnRadius` of the officer but more than
// `minSpawnDistance` from him, so it comes from out of his sight; and it checks the escape circle:
// an officer farther than the star level's escape distance from its centre has escaped and the
// hunt ends; one still inside after `escapeTime` seconds gets the circle centred on him again.
// Ending the hunt takes away every car it sent and every crew member who got out of one.
//
// The hub's `policeCarCount` is the number of this hunt's cars still there: each hunt starts
// from 0, and a car taken away (RemoveFromList) no longer counts.
#include <string>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "police/StreetGrid.h"

namespace pd {
class Collider;
class Image;
}  // namespace pd

namespace game {

class MPoliceController : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<MPoliceController>> Instance;

  std::vector<std::string> policeCars;  // template names; the first one is sent
  std::vector<pd::Ref<pd::Image>> stars;
  pd::Ref<pd::GameObject> starsPanel;  // the stars' HUD group, shown while a hunt is on
  std::vector<float> escapeDistance;
  float escapeTime = 60.f;
  bool isEscaped = false;
  int activeStar = 1;
  float spawnRadius = 200.f;
  float minSpawnDistance = 50.f;
  struct SpawnPoint {
    pd::Vector3 position;
    pd::Quaternion rotation;
  };
  // Plain places on the streets, not colliders: a few hundred triggers in the physics world would
  // change every contact there for one query each 5 s.
  std::vector<SpawnPoint> spawnPoints;
  pd::Ref<pd::GameObject> policeEscapeArea;
  std::vector<pd::Ref<pd::GameObject>> activePoliceCars;
  std::vector<pd::Ref<pd::GameObject>> activeCrew;  // crew members out of their cars
  pd::Ref<pd::GameObject> activePoint;
  float longWait = 5.f;
  float tTime = 0.f;
  pd::Color starLit{0, 0, 1, 1}, starUnlit{1, 1, 1, 1};
  StreetGrid streets;  // the way its cars take to the officer

  // Raised when a hunt ends; true when the officer was busted, false when he escaped (or the
  // hunt was switched off).
  static inline pd::Event<bool> OnHuntEnded;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The wanted level, clamped to the stars and escape distances there are (at least 1): the
  // first n icons lit, the ones above unlit, the circle scaled to its diameter and shown.
  void UpdateStars(int n);
  void RemoveFromList(pd::GameObject* car);
  // A crew member who got out of one of this hunt's cars; taken away when the hunt ends.
  void AddCrew(pd::GameObject* man);
  // The officer is busted: the hunt ends.
  void Busted();
  bool busted() const { return busted_; }

  // One run of each routine (the routines call them every `longWait` seconds).
  void SpawnOnce();
  // False when the officer escaped (the controller is then switched off).
  bool EscapeCheckOnce();
  float EscapeRadius() const;
  int liveCars() const;

 private:
  pd::Routine SpawnRoutine();
  pd::Routine EscapeRoutine();
  void CentreCircle();
  void SetStarColors(int lit);
  void CountCars();

  bool busted_ = false;
};

}  // namespace game
