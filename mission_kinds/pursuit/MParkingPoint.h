#pragma once
// The drop-off point of a stolen-car job: the officer driving a stolen car into it while the
// stolen-car giver's job runs delivers that car and completes the job. On foot, in another car or
// during another giver's job it does nothing.
#include "platform/core/Component.h"

namespace game {

class MParkingPoint : public pd::Component {
 public:
  void OnTriggerEnter(pd::Collider* other) override;
};

}  // namespace game
