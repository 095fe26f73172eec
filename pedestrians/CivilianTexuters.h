#pragma once
// A walker's skin: each time he comes out he draws one of the male or female skins at random and
// wears it; when he dies his corpse (`deadObj`) is left where he fell with the same skin.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class CivilianTexuters : public pd::Component {
 public:
  pd::Ref<pd::GameObject> smr;  // the figure whose parts wear the skin
  int id = 0;
  std::string deadObj;  // corpse template
  bool isMale = true;

  void OnEnable() override;
  void OnDisable() override;
  // Leaves the corpse; returns it (nullptr without a template).
  pd::GameObject* InitDeadObj();

  const pd::MethodTable& Methods() const override;

 private:
  void OnDeath(pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  void InitDeadObjByName() { InitDeadObj(); }
};

}  // namespace game
