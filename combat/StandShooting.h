#pragma once
// A stationary rifleman (on a roof, behind a barricade): whenever the officer is within 70 he turns
// to him and fires short bursts, reloading for 2 s between magazines of 5 to 14.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Animator;
}

namespace game {

class ShotTracer;

class StandShooting : public pd::Component {
 public:
  pd::Ref<pd::GameObject> eyePosition;
  pd::Ref<pd::GameObject> shootPoint;
  pd::Ref<pd::Animator> anim;
  float attackDistance = 20.f;
  int magzineCapicity = 10;
  float shootDelay = 0.f;
  float spreadFactor = 100.f;
  float damage = 3.f;
  pd::Ref<pd::GameObject> pistolObj;
  bool isReloading = false;
  pd::Vector3 direction;
  pd::Ref<ShotTracer> bulletTrail;
  bool isMale = true;
  float dist = 0.f;
  float tempDelay = 0.f;
  int bulletsInMagzine = 0;
  pd::Ref<pd::AudioSource> bulletSound;
  int N = 1;
  bool haveTarget = false;
  pd::Vector3 dir;
  float rifleTempDelay = 0.f;
  bool isEnd = false;
  float runAwayMultiplayer = 2.f;
  float tempDist = 0.f;
  int T = 150;

  int shotsFired() const { return shots_; }

  void OnEnable() override;
  void Update() override;

  void DestroyMe();
  void DelayDisable();

  const pd::MethodTable& Methods() const override;

 private:
  pd::Routine WatchTarget();
  pd::Routine Reload();
  pd::Routine DisableLater();
  void FireBullet();
  int shots_ = 0;
  bool disabling_ = false;
};

}  // namespace game
