/*
 * Drives the radio panel by its own activation: OnEnable starts the call, the chatter, the hide
 * timer and the button pulse, and OnDisable undoes them. Accepting and timing out both end in
 * HideRadio, so the cleanup has one place.
 */
#include "calls/PoliceRadio.h"

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/core/Random.h"

namespace game {

void PoliceRadio::OnEnable() {
  MGameManager& gm = MGameManager::Instance();
  gm.isInCall = true;
  PlayRandomClip();
  StartCoroutine(Chatter());
  Invoke("HideRadio", kShownSeconds);
  if (pd::GameObject* button = acceptButton.get()) {
    button->transform().SetLocalScale({1, 1, 1});
    pulse_ = pd::Tween::Scale(button, {1.2f, 1.2f, 1.2f}, 0.3f).SetLoops(-1, pd::LoopType::PingPong);
  }
  gm.maxRadioWait = kRadioWait;
}

void PoliceRadio::OnDisable() {
  // The endless pulse stops before the scale is reset, or it could write over the reset.
  pulse_.Kill();
  if (pd::GameObject* button = acceptButton.get()) button->transform().SetLocalScale({1, 1, 1});
  MGameManager& gm = MGameManager::Instance();
  gm.isInCall = false;
  gm.radioTimer = 0;
  if (pd::AudioSource* s = audioSource.get()) s->Stop();
  StopAllCoroutines();
  // A leftover timer could cut the next call short: declined after 5 s and shown again at 10 s,
  // the panel would vanish 3 s later.
  CancelInvoke("HideRadio");
}

void PoliceRadio::PlayRandomClip() {
  pd::AudioSource* s = audioSource.get();
  if (!s || wirelessClip.empty()) return;
  rand = pd::Random::Range(0, static_cast<int>(wirelessClip.size()));
  s->clip = wirelessClip[static_cast<size_t>(rand)];
  s->Play();
}

pd::Routine PoliceRadio::Chatter() {
  for (;;) {
    const size_t i = static_cast<size_t>(rand);
    // Waits out the clip that `rand` last chose plus a second's pause, so a 4 s clip gives 5 s.
    // With no clip it tries again each second.
    float wait = i < wirelessClip.size() && wirelessClip[i] ? wirelessClip[i]->length + 1.f : 1.f;
    co_await pd::WaitForSeconds(wait);
    PlayRandomClip();
  }
}

int PoliceRadio::StoryIndex(size_t count) {
  if (count == 0) return -1;
  // Past the end of the list the sequence starts again at its first mission.
  const int n = static_cast<int>(count);
  const int m = pd::PlayerRecord::GetInt(keys::M_Num);
  // With 5 missions, M_Num 7 gives 2. The added n keeps a negative number in range: -1 gives 4.
  return ((m % n) + n) % n;
}

void PoliceRadio::AcceptCall() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  if (hub) {
    const int i = StoryIndex(hub->kestrune2Missions.size());
    if (i >= 0)
      if (pd::GameObject* mission = hub->kestrune2Missions[static_cast<size_t>(i)].get()) mission->SetActive(true);
  }
  HideRadio();
}

void PoliceRadio::HideRadio() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

const pd::MethodTable& PoliceRadio::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(),
                                     {{"AcceptCall", &PoliceRadio::AcceptCall}, {"HideRadio", &PoliceRadio::HideRadio}});
  return table;
}

}  // namespace game
