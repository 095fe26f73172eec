#pragma once
// What a shot looks like: the muzzle flash lights up and a tracer streaks from the muzzle to where
// the bullet stopped, for a few frames. One per shooter; the flash and the tracer are its objects.
// Between shots it sleeps (switched off), so a shooter who is not firing costs nothing a frame.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class ShotTracer : public pd::Component {
 public:
  pd::Ref<pd::GameObject> muzzleFlash;
  pd::Ref<pd::GameObject> tracer;  // a thin shape one metre long along its forward axis
  int showFrames = 3;

  // Shows the shot from `from` to `to`.
  void Show(const pd::Vector3& from, const pd::Vector3& to);
  // Plays the flash alone (a burst without a bullet of its own).
  void Flash();
  // The tracer off (a reload).
  void Stop();
  int shots() const { return shots_; }
  pd::Vector3 lastEnd() const { return lastEnd_; }

  void Update() override;
  void OnDisable() override;

 private:
  int framesLeft_ = 0;
  int shots_ = 0;
  pd::Vector3 lastEnd_;
};

}  // namespace game
