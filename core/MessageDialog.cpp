/*
 * Runs one message box through its open and close cycle. ShowMessage and ShowGeneralMessage go
 * through Open, which shows the box, triggers the animation and schedules CloseDialog. CloseDialog
 * only starts the closing animation; CloseAnimator then hides the box. ShowMessage also stores its
 * text, which ShowMessageAgain brings back.
 */
#include "core/MessageDialog.h"

#include "core/MGameManager.h"
#include "platform/core/Engine.h"

namespace game {

void MessageDialog::Awake() {
  Instance = pd::Ref<MessageDialog>(this);
  pd::Ref<MessageDialog> self(this);
  // The query holds a Ref and checks it on each call, so it answers with an empty string once the
  // dialog is gone.
  engine().RegisterQuery("message", [self] {
    MessageDialog* d = self.get();
    return d ? d->ShownText() : std::string();
  });
}

void MessageDialog::OnDestroy() {
  // A newer dialog may have taken over Instance and the query name; then this one must leave the
  // query alone.
  if (Instance.get() == this) engine().UnregisterQuery("message");
}

std::string MessageDialog::ShownText() const {
  pd::GameObject* box = bg.get();
  pd::Text* t = message.get();
  // The text still counts as shown during the closing animation, because bg stays active until
  // CloseAnimator.
  if (!box || !box->activeInHierarchy() || !t) return {};
  return t->text;
}

void MessageDialog::Open(const std::string& text, float time) {
  if (pd::GameObject* box = bg.get()) box->SetActive(true);
  if (pd::Text* t = message.get()) t->text = text;
  if (pd::Animator* a = anim.get()) {
    // CloseAnimator switched the animator off after the last close, so it is enabled before the
    // trigger.
    a->SetEnabled(true);
    a->SetTrigger("Open");
  }
  if (pd::AudioSource* s = audioSource.get()) s->PlayOneShot(openClip);
  Invoke("CloseDialog", time);
  engine().Announce("message " + text);
}

void MessageDialog::ShowMessage(std::string msg, float time) {
  if (MGameManager::Instance().isInMission)
    if (pd::GameObject* b = objectiveHelpButton.get()) b->SetActive(false);
  genMsg = msg;
  Open(msg, time);
}

void MessageDialog::ShowGeneralMessage(std::string msg, float time) {
  if (MGameManager::Instance().isInMission)
    if (pd::GameObject* b = objectiveHelpButton.get()) b->SetActive(false);
  Open(msg, time);
}

void MessageDialog::CloseDialog() {
  // For 5 second messages opened at 0 s and 3 s, the close at 5 s cancels the one due at 8 s.
  CancelInvoke("CloseDialog");
  if (pd::Animator* a = anim.get()) a->SetTrigger("Close");
  if (MGameManager::Instance().isInMission)
    if (pd::GameObject* b = objectiveHelpButton.get()) b->SetActive(true);
}

void MessageDialog::ShowMessageAgain() {
  if (pd::GameObject* box = bg.get()) box->SetActive(true);
  // With no objective stored, the box reopens with the text it last had.
  if (!genMsg.empty())
    if (pd::Text* t = message.get()) t->text = genMsg;
  if (pd::Animator* a = anim.get()) {
    a->SetEnabled(true);
    a->SetTrigger("Open");
  }
  if (pd::AudioSource* s = audioSource.get()) s->PlayOneShot(openClip);
  Invoke("CloseDialog", 5.f);
  if (pd::Text* t = message.get()) engine().Announce("message " + t->text);
}

void MessageDialog::CloseAnimator() {
  if (pd::Animator* a = anim.get()) a->SetEnabled(false);
  if (pd::AudioSource* s = audioSource.get()) s->PlayOneShot(closeClip);
  if (pd::GameObject* box = bg.get()) box->SetActive(false);
}

const pd::MethodTable& MessageDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"ShowMessage", &MessageDialog::ShowMessage},
                                      {"ShowGeneralMessage", &MessageDialog::ShowGeneralMessage},
                                      {"CloseDialog", &MessageDialog::CloseDialog},
                                      {"ShowMessageAgain", &MessageDialog::ShowMessageAgain},
                                      {"CloseAnimator", &MessageDialog::CloseAnimator}});
  return table;
}

}  // namespace game
