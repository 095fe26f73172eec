/*
 * Every change of the siren passes through ActiveSiren, which keeps the flag and hands it on to
 * the sound, the animator and the two coloured lights. DriverIn shows `lights` before switching
 * on, and FollowLights later reads that object's state back to decide. Each reference is checked
 * before use, so a car with some of them unset still works.
 */
#include "police/PoliceSiren.h"

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void PoliceSiren::ActiveSiren(bool on) {
  on_ = on;
  if (pd::AudioSource* s = sirenSource.get()) {
    // A repeated switch-on leaves a sound that is already playing alone.
    if (on && !s->isPlaying()) s->Play();
    if (!on) s->Stop();
  }
  if (pd::Animator* a = anim.get()) a->SetEnabled(on);
  if (pd::GameObject* r = redSide.get()) r->SetActive(on);
  if (pd::GameObject* b = blueSide.get()) b->SetActive(on);
}

void PoliceSiren::DriverIn() {
  if (pd::GameObject* l = lights.get()) l->SetActive(true);
  if (pd::GameObject* b = button.get()) b->SetActive(true);
  ActiveSiren(true);
}

void PoliceSiren::DriverOut() {
  if (pd::GameObject* b = button.get()) b->SetActive(false);
  ActiveSiren(false);
}

void PoliceSiren::FollowLights() {
  pd::GameObject* l = lights.get();
  // Unset `lights` count as off.
  ActiveSiren(l && l->activeSelf());
}

void PoliceSiren::OnDestroy() {
  // The button is destroyed here only when the car goes on its own, not while its whole scene goes
  // down.
  if (engine().IsSceneGoingDown(gameObject()->scene())) return;
  if (pd::GameObject* b = button.get()) engine().Destroy(b);
}

const pd::MethodTable& PoliceSiren::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"ActiveSiren", &PoliceSiren::ActiveSiren},
                                                                      {"DriverIn", &PoliceSiren::DriverIn},
                                                                      {"DriverOut", &PoliceSiren::DriverOut},
                                                                      {"FollowLights", &PoliceSiren::FollowLights}});
  return table;
}

}  // namespace game
