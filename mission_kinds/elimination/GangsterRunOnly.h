#pragma once
// A boss of the gang meeting. Still and harmless until the meeting's trigger switches this on; then
// he runs for `runPoint`. If he gets more than 150 from the officer the job fails (once). His death
// is announced through OnDie; switched off he is put back at `initialPos`.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace pd {
class NavMeshAgent;
class Animator;
}  // namespace pd

namespace game {

class GangsterRunOnly : public pd::Component {
 public:
  static constexpr float kEscapeDistance = 150.f;

  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<pd::GameObject> runPoint;
  pd::Ref<pd::Animator> anim;
  bool isMale = true;
  pd::Ref<pd::GameObject> initialPos;

  static inline pd::Event<> OnDie;

  void Die();
  void PlayHitAudioSource();
  void PlayDieAudioSource();
  bool escaped() const { return escaped_; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  const pd::MethodTable& Methods() const override;

 private:
  bool escaped_ = false;
};

}  // namespace game
