/*
 * Steps through a row of items and leaves the screen under the black blend. NextScreen and
 * GoBackToMenu subscribe to the blend and start it; the derived class's UpdateCameraPosition then
 * runs and can finish with OpenWeaponScreen or StayOnScreen. Derived classes supply the items, the
 * lock text and what is stored on choosing.
 */
#include "menus/SelectionScreen.h"

#include "core/BlackBlend.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "platform/core/GameObject.h"

namespace game {

void SelectionScreen::ShowDisplay(int index, bool shown) {
  const auto& shownItems = displays();
  // An index outside the row is ignored, and an item without a title leaves the old text standing.
  if (index < 0 || static_cast<size_t>(index) >= shownItems.size()) return;
  SetActive(shownItems[static_cast<size_t>(index)], shown);
  if (shown && static_cast<size_t>(index) < titles.size())
    if (pd::Text* t = titleText.get()) t->text = titles[static_cast<size_t>(index)];
}

void SelectionScreen::Step(bool forward, bool withSound) {
  const int n = static_cast<int>(displays().size());
  // An empty row must stop here, or stepping back would set count to -1.
  if (n == 0) return;
  if (withSound)
    if (MenuController* m = MenuController::Instance.get().get()) m->CharacterAudio();
  ShowDisplay(count, false);
  if (forward)
    count = count + 1 >= n ? 0 : count + 1;
  else
    count = count - 1 < 0 ? n - 1 : count - 1;
  ShowDisplay(count, true);
  LockText();
}

// Runs on each way out of the screen, so an earlier subscription is removed first to avoid a
// double call.
void SelectionScreen::Subscribe() {
  BlackBlend::OnDone.Unsubscribe(this, &SelectionScreen::UpdateCameraPosition);
  BlackBlend::OnDone.Subscribe(this, &SelectionScreen::UpdateCameraPosition);
}

void SelectionScreen::Unsubscribe() { BlackBlend::OnDone.Unsubscribe(this, &SelectionScreen::UpdateCameraPosition); }

void SelectionScreen::NextScreen() {
  SetActive(weaponHolder, true);
  Subscribe();
  MenuController* m = MenuController::Instance.get().get();
  if (m) m->NextButtonAudio();
  switchToWeaponSelection = true;
  menu::Trigger(anim, menu::kBlendIn);
  Chosen();
  // The interstitial is skipped once a rewarded ad has been watched; with no controller to ask, it
  // is requested.
  if (!m || !m->watchedRewarded) menu::ShowInterstitial();
}

void SelectionScreen::GoBackToMenu() {
  Subscribe();
  if (MenuController* m = MenuController::Instance.get().get()) m->BackButtonAudio();
  menu::Trigger(anim, menu::kBlendIn);
}

void SelectionScreen::OpenWeaponScreen() {
  menu::Trigger(anim, menu::kBlendOut);
  SetActive(weaponSelectionPanel, true);
  gameObject()->SetActive(false);
  if (pd::Camera* c = mainCamera.get()) c->fieldOfView = 60.f;
  // From here on, blends started by other screens no longer call this one.
  Unsubscribe();
}

void SelectionScreen::StayOnScreen() {
  // Restores the narrower view of this screen; the weapon screen uses 60.
  if (pd::Camera* c = mainCamera.get()) c->fieldOfView = 45.f;
  LockText();
  menu::Trigger(anim, menu::kBlendOut2);
}

const pd::MethodTable& SelectionScreen::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"NextScreen", &SelectionScreen::NextScreen},
                                      {"GoBackToMenu", &SelectionScreen::GoBackToMenu},
                                      {"UpdateCameraPosition", &SelectionScreen::UpdateCameraPosition}});
  return table;
}

}  // namespace game
