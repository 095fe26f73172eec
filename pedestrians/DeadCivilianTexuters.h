#pragma once
// On a walker's corpse: wears the skin the walker wore, and stays `lifeSeconds` before it goes
// (back to the city's corpses, or destroyed where there are none).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class DeadCivilianTexuters : public pd::Component {
 public:
  pd::Ref<pd::GameObject> smr;
  float lifeSeconds = 30.f;
  pd::Ref<pd::GameObject> walker;  // who lay here (he is back in traffic by now)

  void AssignTexture(int id, bool isMale);
  int skinId() const { return id_; }
  bool isMale() const { return isMale_; }
  uint64_t laidOnFrame() const { return laidOnFrame_; }  // a kept corpse lies again and again

  void OnEnable() override;
  void OnDisable() override;
  void GoAway();

  const pd::MethodTable& Methods() const override;

 private:
  uint64_t laidOnFrame_ = 0;
  int id_ = -1;
  bool isMale_ = true;
};

}  // namespace game
