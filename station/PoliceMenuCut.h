#pragma once
// The opening of a station visit: the officer sits at his desk. The get-up button turns the chair
// and moves `firstObject` (the officer) to `targetPosition`; once there he stands, the desk view
// (`secondObject`) gives way to the follow camera, the move joystick comes up and a hint points to
// the exit. Without `firstObject` or `targetPosition` nothing moves and the joystick stays hidden.
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class PoliceMenuCut : public pd::Component {
 public:
  static constexpr const char* kStandHint = "Exit from Police Station";
  static constexpr float kStandHintSeconds = 5.f;
  static constexpr float kArrivedDistance = 0.01f;

  pd::Ref<pd::Animator> chairAnim;
  pd::Ref<pd::GameObject> moveJoystick;
  pd::Ref<pd::GameObject> stantUpButton;
  pd::Ref<pd::AudioSource> chairGetUp;
  pd::Ref<pd::GameObject> targetPosition;
  pd::Ref<pd::GameObject> firstObject, secondObject;
  float lerpSpeed = 2.f;
  bool isLerping = false;
  // The officer who sits at the desk; the station makes him, so it names him here.
  pd::Ref<pd::GameObject> officer;
  // Where on the chair he sits; the chair itself when not set.
  pd::Ref<pd::GameObject> seat;

  void Start() override;
  void Update() override;
  void OnPressedGetUp();
  void StartLerping() { isLerping = true; }

  const pd::MethodTable& Methods() const override;

 private:
  void Arrived();
  void SitDown();
};

}  // namespace game
