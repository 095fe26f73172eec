/*
 * Leads from the main menu to the character screen and opens the outside links.
 * GoToCharacterSelection only sets a flag and starts the blend; the panels are swapped in
 * OnBlendDone, once BlackBlend reports that it is done. The subscription lasts while this panel is
 * enabled.
 */
#include "menus/MenuScreen.h"

#include "core/BlackBlend.h"
#include "core/MGameManager.h"
#include "menus/CharacterSelection.h"
#include "menus/MenuController.h"
#include "menus/MenuParts.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

namespace game {

void MenuScreen::OnEnable() {
  SetActive(backGround, true);
  toCharacterSelection_ = false;
  // Removing first keeps a single subscription even if one is already there.
  BlackBlend::OnDone.Unsubscribe(this, &MenuScreen::OnBlendDone);
  BlackBlend::OnDone.Subscribe(this, &MenuScreen::OnBlendDone);
}

void MenuScreen::OnDisable() { BlackBlend::OnDone.Unsubscribe(this, &MenuScreen::OnBlendDone); }

void MenuScreen::GoToCharacterSelection() {
  if (MenuController* m = MenuController::Instance.get().get()) m->NextButtonAudio();
  toCharacterSelection_ = true;
  menu::Trigger(anim, menu::kBlendIn);
}

void MenuScreen::OnBlendDone() {
  // OnDone is shared by the screens that use the blend, so a report this panel did not ask for is
  // ignored.
  if (!toCharacterSelection_) return;
  toCharacterSelection_ = false;
  menu::Trigger(anim, menu::kBlendOut);
  SetActive(backGround, false);
  // Turning the panel off also ends its subscription, through OnDisable.
  gameObject()->SetActive(false);
  if (CharacterSelection* cs = cS.get()) cs->gameObject()->SetActive(true);
}

void MenuScreen::MoreApps() {
  pd::Application::OpenURL(moreAppsLink);
  menu::LogEvent("MoreApps_Menu");
}

void MenuScreen::RateUs() {
  // The store link is a prefix; the application's identifier completes it.
  pd::Application::OpenURL(storePageLink + pd::Application::identifier());
  menu::LogEvent("RateUs_Menu");
}

void MenuScreen::OpenPrivacyPolicy() {
  pd::Application::OpenURL(privacyPolicyLink);
  menu::LogEvent("PrivacyPolicy_Menu");
}

void MenuScreen::OpenYoutube() {
  pd::Application::OpenURL(MGameManager::Instance().youtubeLink);
  menu::LogEvent("Youtube_Menu");
}

const pd::MethodTable& MenuScreen::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"GoToCharacterSelection", &MenuScreen::GoToCharacterSelection},
                                      {"MoreApps", &MenuScreen::MoreApps},
                                      {"RateUs", &MenuScreen::RateUs},
                                      {"OpenPrivacyPolicy", &MenuScreen::OpenPrivacyPolicy},
                                      {"OpenYoutube", &MenuScreen::OpenYoutube}});
  return table;
}

}  // namespace game
