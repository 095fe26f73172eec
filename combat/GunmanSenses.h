#pragma once
// What tells a patrolling gunman (MEnemyAI) to attack and to chase: twice a second he looks for
// the officer. Within `sightRange` with a clear line he attacks; while attacking, an officer who
// gets beyond `loseRange` or behind cover is chased. (A hit makes him attack too: CombatCasualty.)
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class MEnemyAI;

class GunmanSenses : public pd::Component {
 public:
  pd::Ref<MEnemyAI> gunman;
  pd::Ref<pd::GameObject> eye;
  float sightRange = 30.f;
  float loseRange = 45.f;
  float period = 0.5f;

  void OnEnable() override;

 private:
  pd::Routine Watch();
  bool ClearLine(float& distance) const;
};

}  // namespace game
