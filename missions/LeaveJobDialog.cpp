/*
 * Handles the two answers; both close the dialog, and only Yes raises the event.
 */
#include "missions/LeaveJobDialog.h"

#include "core/MessageDialog.h"
#include "platform/core/GameObject.h"

namespace game {

void LeaveJobDialog::Yes() {
  OnJobLeaveEvent.Raise();
  gameObject()->SetActive(false);
}

void LeaveJobDialog::No() {
  // Closed before the message box is looked up, so a missing box does not keep it open.
  gameObject()->SetActive(false);
  if (MessageDialog* box = MessageDialog::Instance.get().get()) box->ShowGeneralMessage("Go Back To Objective", 5.f);
}

const pd::MethodTable& LeaveJobDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"Yes", &LeaveJobDialog::Yes}, {"No", &LeaveJobDialog::No}});
  return table;
}

}  // namespace game
