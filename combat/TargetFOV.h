#pragma once
// A side-looking sensor of a gang member: once a second, if the officer stands to his side (60° to
// 120° off his forward direction) with a clear line, it tells the gang member and stops looking.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace game {

class MTargetEnemeyAI;

class TargetFOV : public pd::Component {
 public:
  int ignoreMask = pd::Physics::DefaultRaycastLayers;
  pd::Ref<MTargetEnemeyAI> enemyAI;

  bool reported() const { return reported_; }
  void OnEnable() override;

 private:
  pd::Routine Look();
  bool SideSighting();
  bool reported_ = false;
};

}  // namespace game
