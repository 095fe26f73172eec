#pragma once
// The three ways a running job is cut short: its time runs out, the officer dies, or he restarts
// it from the pause dialog. Whatever a job leaves in the city listens for all three together.
#include "missions/MDeadDialog.h"
#include "missions/MOutOfTimeDialog.h"
#include "missions/MPauseDialog.h"

namespace game {

// Subscribes (on) or unsubscribes `handler` of `owner` to each of the three.
template <class T>
void ListenForJobCutShort(T* owner, void (T::*handler)(), bool on) {
  for (pd::Event<>* e : {&MOutOfTimeDialog::OnMissionFailed, &MDeadDialog::OnMissionFailed, &MPauseDialog::OnMissionRestart}) {
    if (on)
      e->Subscribe(owner, handler);
    else
      e->Unsubscribe(owner, handler);
  }
}

}  // namespace game
