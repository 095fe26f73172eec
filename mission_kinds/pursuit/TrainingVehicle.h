#pragma once
// A job's own vehicle whose loss fails the job: disabled or destroyed while a job runs, it opens
// the failed dialog. Once its job has ended (passed, failed, out of time, death, restart) it is
// only removed, so clearing it away after a success fails nothing.
#include "platform/core/Component.h"

namespace game {

class TrainingVehicle : public pd::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDisableMe();
  void JobEnded();

  const pd::MethodTable& Methods() const override;

 private:
  void Subscribe(bool on);
  bool ended_ = false;
};

}  // namespace game
