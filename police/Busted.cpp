#include "police/Busted.h"

#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Widgets.h"
#include "police/ICarChaseQuest.h"
#include "police/MPoliceCar.h"

namespace game {

void Busted::Awake() { Instace = pd::Ref<Busted>(this); }

void Busted::Update() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::Image* bar = bustedBar.get();
  if (!hub || !bar) return;
  float step = bustedSpeed * pd::Time::deltaTime();
  if (hub->isBusting) {
    bar->fillAmount += step;
    if (bar->fillAmount >= 1.f) {
      bar->fillAmount = 0.f;
      if (MPoliceCar::reportingCars() > 0) {
        // A police car was reporting the bust: the officer is the one busted, and no chase of his
        // is won by it.
        OnOfficerBusted.Raise();
      } else {
        // Only a chase that is still on, with its suspect car there, is won.
        if (ICarChaseQuest* quest = ICarChaseQuest::Active()) quest->bustercar();
        OnBustComplete.Raise();
      }
      gameObject()->SetActive(false);
    }
    return;
  }
  bar->fillAmount -= step;
  if (bar->fillAmount <= 0.f) {
    bar->fillAmount = 0.f;
    gameObject()->SetActive(false);
  }
}

}  // namespace game
