#pragma once
// A rank badge elsewhere in the interface: the badge (and, when a rank screen is live, its title)
// of the stored rank, redrawn at every rank update.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class RankSystem;

class RankShower : public pd::Component {
 public:
  pd::Ref<pd::Image> rankImage;
  pd::Ref<pd::Text> rankText;

 private:
  pd::Ref<RankSystem> rankSystem;

 public:
  // The rank screen whose badges it uses when none is live.
  void SetRankSystem(RankSystem* fallback);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Draw();
};

}  // namespace game
