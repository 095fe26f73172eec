#pragma once
// The registry of the mission givers: it shows and hides them together through its two events
// (while some jobs run they are hidden), starts a giver's job from the map, and keeps the game
// state's list of the givers that still have jobs. The death dialog's close shows the givers again.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class MDealers : public pd::Component {
 public:
  // The fixed slots of `dealers`.
  enum Slot { Officers = 0, CheckPoint, StolenCar, Busting, Dock, Derby, Stunts, VIP, kSlots };

  static inline pd::ClassWide<pd::Ref<MDealers>> Instance;
  std::vector<pd::Ref<pd::GameObject>> dealers;
  static inline pd::Event<> onDelearsActivate;
  static inline pd::Event<> onDelearsDeActivate;
  pd::Ref<pd::GameObject> missioncall;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void ActivateDealers();
  void DeActivateDealers();
  void EnableOrDisableDealer(bool enable);
  void ActiveMissionManual(std::string type);

  // Rebuilds the game state's remainingDealers from the record.
  static void RebuildRemainingDealers();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
