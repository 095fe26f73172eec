/*
 * Restarts the count on each enable and lets a coroutine redraw it, close the dialog and set
 * normal time speed.
 */
#include "missions/MAdDialog.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace game {

void MAdDialog::OnEnable() {
  t = kSeconds;
  Draw();
  StartCoroutine(CountDown());
}

void MAdDialog::Draw() {
  if (pd::Text* text = adText.get()) text->text = "AD SHOWING IN <color=red>" + std::to_string(t) + "</color>";
}

pd::Routine MAdDialog::CountDown() {
  // OnEnable has drawn 5; the loop draws 4 down to 0, five waits in all.
  while (t > 0) {
    co_await pd::WaitForSeconds(1.0);
    --t;
    Draw();
  }
  // Offline only the overlay is skipped.
  if (pd::Application::internetReachability() != pd::NetworkReachability::NotReachable)
    if (pd::GameObject* loading = adsloading.get()) loading->SetActive(true);
  gameObject()->SetActive(false);
  pd::Time::SetTimeScale(1.f);
}

}  // namespace game
