#pragma once
// The chase bust, on the fleeing car of a chase job: while the officer (or the car he drives) is
// inside the car's trigger volume the hub's busting bar fills, stepped on every `n`-th frame; when
// he falls back it drains and, once empty, hides. A full bar stops the car for good and ends the
// chase through its end cut-scene.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pd {
class CarAIController;
class Collider;
class Image;
}  // namespace pd

namespace game {

class ChaseMission;

class BustMe : public pd::Component {
 public:
  static constexpr float kFillStep = 0.0325f;
  static constexpr float kDrainStep = 0.005f;
  // Every chase bust that completes (an arrest).
  static inline pd::Event<> OnBusted;

  bool isBusting = false;
  int n = 5;  // a count of frames from the scene; 0 or less counts as 1
  float bustingProgress = 0.f;
  pd::Ref<pd::CarAIController> aiDriver;
  pd::Ref<pd::GameObject> bustingObj;
  pd::Ref<pd::Image> fillBar;
  pd::Ref<ChaseMission> chaseMission;
  pd::Ref<pd::GameObject> endCutScenePosition;

  // Back to a fresh target: empty bar, nobody inside, enabled (a chase that starts again).
  void ResetBust();

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(pd::Collider* other) override;
  void OnTriggerExit(pd::Collider* other) override;

 private:
  void Busted();
  void ShowBar(bool on);
  int inside_ = 0;  // the officer's colliders inside: his car has more than one
};

}  // namespace game
