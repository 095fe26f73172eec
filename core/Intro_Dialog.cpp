/*
 * Shows the first line, then runs a coroutine that steps through the remaining lines and clips and
 * finally hides the text object.
 */
#include "core/Intro_Dialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void Intro_Dialog::Start() {
  if (dialogs.size() < 6 || audioClips.size() < 5)
    pd::Log::Warning("intro lines: " + std::to_string(dialogs.size()) + " lines and " +
                     std::to_string(audioClips.size()) + " clips; the missing ones are skipped");
  ShowLine(0);
  StartCoroutine(Lines());
}

void Intro_Dialog::ShowLine(size_t index) {
  pd::Text* t = dialogText.get();
  if (t && index < dialogs.size()) t->text = dialogs[index];
}

pd::Routine Intro_Dialog::Lines() {
  co_await pd::WaitForSeconds(kFirstWait);
  // Lines count from 1 here, clips and waits from 0: k = 2 shows dialogs[2], plays audioClips[1]
  // and waits kWaits[1], 7 seconds.
  for (size_t k = 1; k <= kWaits.size(); ++k) {
    ShowLine(k);
    pd::AudioSource* s = audioSource.get();
    if (s && k - 1 < audioClips.size()) s->PlayOneShot(audioClips[k - 1]);
    co_await pd::WaitForSeconds(kWaits[k - 1]);
  }
  if (pd::Text* t = dialogText.get()) t->gameObject()->SetActive(false);
}

}  // namespace game
