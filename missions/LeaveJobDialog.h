#pragma once
// Asks whether to leave the job (the oil-tanker rescue shows it): Yes tells the job, No sends the
// player back to the objective.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class LeaveJobDialog : public pd::Component {
 public:
  static inline pd::Event<> OnJobLeaveEvent;

  void Yes();
  void No();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
