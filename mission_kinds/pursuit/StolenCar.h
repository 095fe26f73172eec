#pragma once
// On each stolen car of a stolen-car job. The moment the officer takes it (sits in it to drive)
// its map marker goes and the stolen-car giver is told (UpdateStolenCar), which puts up the
// parking point. Lost before it is delivered (`isDone`), while its job runs, it fails the job with
// the failed dialog's own text; an outcome that removes it (out of time, death, restart) does not.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class StolenCar : public pd::Component {
 public:
  bool isDone = false;
  pd::Ref<pd::Component> job;  // the job that made it

  bool taken() const { return taken_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void UpdateStolenCar();
  void OnDisableMe();

  const pd::MethodTable& Methods() const override;

 private:
  void Subscribe(bool on);
  bool taken_ = false;
  bool removedByOutcome_ = false;
};

}  // namespace game
