#pragma once
// The eyes of a gang member: every half second a ray towards the officer's chest. With a clear line
// he is seen within a 120° cone up to 100 away, and in any direction within 20; then the
// close-combat behaviour takes over and the patrol and these eyes switch off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace game {

class EnemyHitBehvaior;
class MTargetEnemeyAI;

class MEnemyFOV : public pd::Component {
 public:
  int ignoreMask = pd::Physics::DefaultRaycastLayers;
  pd::Ref<EnemyHitBehvaior> enemyAI;
  pd::Ref<MTargetEnemeyAI> mTargetAI;
  pd::Ref<pd::GameObject> rayPoint;
  float Mydistance = 0.f;
  float wait = 0.5f;
  pd::RaycastHit hit;
  pd::Vector3 dir;
  float angle = 0.f;

  void OnEnable() override;

 private:
  pd::Routine Look();
  bool SeesOfficer();
};

}  // namespace game
