/*
 * Pauses the game while offering a full refill of health for watching an ad. The reward runs in
 * the ad's callback, which then closes the dialog; NoButton closes it without one.
 */
#include "missions/RefillHealthDialog.h"

#include "core/MAudioManager.h"
#include "core/ZirodaController.h"
#include "platform/core/GameObject.h"
#include "platform/character/Health.h"
#include "platform/core/Time.h"

namespace game {

void RefillHealthDialog::OnEnable() { pd::Time::SetTimeScale(0.f); }

void RefillHealthDialog::OnDisable() { ad_.Cancel(); }

void RefillHealthDialog::WatchAd() {
  // The callback may come after the dialog is gone, so it holds a Ref and checks it instead of
  // using `this`.
  pd::Ref<RefillHealthDialog> self(this);
  ad_.Request([self] {
    RefillHealthDialog* d = self.get();
    if (!d) return;
    if (pd::GameObject* display = d->attributor.get()) {
      pd::Value on[] = {pd::Value(1)};
      display->SendMessage("ShowHealthFillDialog", on);
    }
    if (ZirodaController* hub = ZirodaController::manager.get().get())
      if (pd::GameObject* p = hub->player.get())
        if (auto* health = p->GetComponent<pd::Health>()) health->ResetToFull();
    if (MAudioManager* board = MAudioManager::Instance.get().get()) board->RewardAudio();
    d->gameObject()->SetActive(false);
    // OnDisable does not restore time, so each way out has to do it itself.
    pd::Time::SetTimeScale(1.f);
  });
}

void RefillHealthDialog::NoButton() {
  pd::Time::SetTimeScale(1.f);
  gameObject()->SetActive(false);
}

const pd::MethodTable& RefillHealthDialog::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"WatchAd", &RefillHealthDialog::WatchAd},
                                                             {"NoButton", &RefillHealthDialog::NoButton}});
  return table;
}

}  // namespace game
