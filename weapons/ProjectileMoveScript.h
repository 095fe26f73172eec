#pragma once
// A rocket: when it is activated it flies straight along its forward direction at 150 m/s; after
// `deActivationTime` it goes back to its pool. The first thing it strikes ends the flight there:
// the hit effect shows at the point of impact and, if the thing struck is an enemy, a pedestrian,
// a traffic car or the officer, it dies (`otpdie` tells the call quests' death counter).
//
// Each physics step it sweeps the stretch it is about to fly with a ray, so at 3 m a step it cannot
// pass through a thin target between two steps. The pooled rocket has no physics body: it flies
// that step itself, so taking one from the pool never touches the physics world (with a body, the
// body carries it).
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {
class Rigidbody;
}

namespace game {

class ProjectileMoveScript : public pd::Component {
 public:
  static constexpr float kFlightSpeed = 150.f;

  int weaponType = 0;  // 0: a pooled red rocket
  float speed = 0.f;
  pd::Ref<pd::Rigidbody> rigidbody;  // optional: without one the rocket moves itself
  float deActivationTime = 1.5f;
  float damage = 100.f;
  float currentTime = 0.f;  // seconds of this flight
  bool isEnemyBullet = false;
  float accuracy = 80.f;
  pd::Vector3 offset;
  pd::Ref<pd::GameObject> shooter;  // who fired it: the rocket never strikes him
  // The last rocket hit killed something.
  static inline pd::ClassWide<bool> otpdie;

  // Where the last impact was and whether anything was struck since the rocket was activated.
  pd::Vector3 lastImpact() const { return lastImpact_; }

  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const pd::Collision& c) override;
  void OnTriggerEnter(pd::Collider* other) override;

  void DeActivateAfterTime();
  // The impact on `other` at `point` with surface normal `normal`.
  void Strike(pd::GameObject* other, const pd::Vector3& point, const pd::Vector3& normal);

  const pd::MethodTable& Methods() const override;

 private:
  void Retire();
  pd::Vector3 lastImpact_;
  bool flying_ = false;
};

}  // namespace game
