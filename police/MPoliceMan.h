#pragma once
// A police car's crew member on foot. He gets out at the car's door (PoliceDriver), steps to the
// kerb a second later, walks up to the officer until within 30 m and then stands facing him and
// shoots: one bullet each `shootDelay` seconds with a random spread, `magazineSize` to a
// magazine and `reloadTime` to reload. He falls like any fighter when his health runs out.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace pd

namespace game {

class ShotTracer;

class MPoliceMan : public pd::Component {
 public:
  static constexpr float kShootDistance = 30.f;
  static constexpr float kRange = 100.f;

  pd::Ref<pd::NavMeshAgent> agent;
  pd::Ref<pd::Animator> anim;
  pd::Ref<pd::GameObject> target;
  float shootDelay = 1.f;
  float tempDelay = 0.f;
  pd::Ref<pd::GameObject> shootPoint;
  pd::ClipRef shootClip, reloadClip;
  pd::Ref<pd::AudioSource> audioSource;
  float spreadFactor = 100.f;
  int magazineSize = 30;
  int bulletCount = 0;
  float damage = 3.f;
  float reloadTime = 1.f;
  pd::Ref<pd::GameObject> muzzleFlash;
  pd::Ref<ShotTracer> tracer;
  pd::Vector3 p;  // where he stands after getting out
  pd::Vector3 direction;
  bool isReloading = false;

  // Out of the car at `at`: off the car, this component on, the "Exit" animation, and a second
  // later at `at`.
  void PoliceDriver(const pd::Vector3& at);
  void UpdateSpawnPosition();
  void Reloaded();
  // His death (sent by the fighter's fall): he stops.
  void Dead();

  void OnEnable() override;
  void Update() override;

  const pd::MethodTable& Methods() const override;

 private:
  void ShotStep();
  pd::Vector3 lastDestination_;
  bool hasDestination_ = false;
};

}  // namespace game
