#pragma once
// Moves its object along a SplinePath at a steady speed: the intro camera flights. Give it a path,
// StartMove(), and it raises onPathEnd once when it reaches the end (an open path) and stops there.
// A closed path, or `loop`, keeps it going round instead.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/paths/SplinePath.h"

namespace pd {

class SplineMover : public Component {
 public:
  Ref<SplinePath> path;
  float speed = 10.f;          // metres per second of game time
  float duration = 0.f;        // when > 0: the whole path takes this long, whatever its length
  bool orientToPath = true;    // face along the path
  Ref<GameObject> lookTarget;  // when set: face this object instead
  bool loop = false;
  bool moveOnStart = false;    // start by itself when enabled the first time

  // Raised once when the mover arrives at the end of an open path.
  Event<> onPathEnd;

  void SetPath(SplinePath* p);
  // From the start of the path.
  void StartMove();
  void Stop();
  void Pause() { moving_ = false; }
  void Resume();

  bool isMoving() const { return moving_; }
  bool reachedEnd() const { return reachedEnd_; }
  float distance() const { return distance_; }
  float Progress() const;

  void Start() override;
  void Update() override;
  const MethodTable& Methods() const override;

 private:
  void Place();
  float CurrentSpeed() const;

  float distance_ = 0.f;
  bool moving_ = false;
  bool reachedEnd_ = false;
};

}  // namespace pd
