#pragma once
// A train on a track: the front carriage runs at `position` metres along the path and every other
// carriage follows `spacing` metres further back, each set on the track and turned along it (a
// carriage with a kinematic body is moved through it, so it pushes what it meets).
//
// Driven (`canControl`): "Vertical" forward speeds it up along the track, backward slows it and
// then runs it in reverse, up to `maxSpeed` either way; with neither it rolls to a stop. Nobody
// driving and `autoDrive` on: it runs the line at `cruiseSpeed`, brakes to a stand at each of
// `stops` (the train's middle at the stop) and at the ends of the line, stands `stopWait` seconds
// and sets off again (back the other way from an end). Otherwise it brakes to a stand. It never
// leaves the track: at an end it stops.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

class CinematicPath;
class GameObject;

class RailFollower : public Component {
 public:
  Ref<CinematicPath> path;
  std::vector<Ref<GameObject>> carriages;  // front first
  float spacing = 13.f;
  float position = 0.f;   // of the front carriage, metres along the path
  float speed = 0.f;      // m/s along the path (negative: backwards)

  bool canControl = false;
  bool autoDrive = true;
  float maxSpeed = 15.f;
  float acceleration = 1.5f;  // m/s²
  float deceleration = 2.f;   // m/s², braking
  float cruiseSpeed = 10.f;
  float stopWait = 30.f;
  std::vector<float> stops;   // metres along the path
  int direction = 1;          // the way the self-driving train runs: +1 along the path, -1 back

  // Holds the driver's lever (-1..1) instead of "Vertical" until ReleaseInputs.
  void SetThrottle(float throttle);
  void ReleaseInputs() { holdThrottle_ = false; }
  // The train's length from the front carriage to the last one.
  float trainLength() const;
  // Seconds the self-driving train still stands at a stop (0 while it runs).
  float standing() const { return standing_; }
  bool isStopped() const;
  // Sets every carriage on the track at the current position.
  void Place();

  void Start() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  void Drive(float dt);
  void SelfDrive(float dt);
  // The next place to stand at in the running direction (a stop or the end of the line).
  float NextHalt() const;
  float MinPosition() const { return trainLength(); }
  float MaxPosition() const;
  bool holdThrottle_ = false;
  float heldThrottle_ = 0.f;
  float standing_ = 0.f;
  float lastHalt_ = -1.f;
};

}  // namespace pd
