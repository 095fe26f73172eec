#pragma once
// A boat on the sea: floats at the scene's sea level (RenderSettings::look.seaLevel) on buoyancy
// points, pushed by its propeller ("Vertical", forward and astern) and turned by its rudder
// ("Horizontal"), which bites the harder the faster it goes. The same who-drives rules as the road
// vehicles: canControl off ignores input, externalController takes SetInputs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pd {

class Rigidbody;

class BoatController : public Component {
 public:
  bool canControl = true;
  bool externalController = false;
  bool engineRunning = true;
  float thrust = 12000.f;          // newtons at full throttle
  float rudderPower = 1.2f;        // radians per second squared at full rudder and 10 m/s
  float buoyancy = 30000.f;        // newtons per metre of depth, per point
  float waterDamping = 3000.f;     // newtons per m/s of a point's vertical speed
  float sideDrag = 1.5f;           // per second: how quickly sideways drift dies away
  float forwardDrag = 0.15f;
  std::vector<Vector3> floatPoints{{-1.f, -0.4f, 2.f}, {1.f, -0.4f, 2.f}, {-1.f, -0.4f, -2.f}, {1.f, -0.4f, -2.f}};

  float speed = 0.f;               // km/h
  float throttleInput = 0.f;
  float rudderInput = 0.f;
  bool inWater = false;

  void SetInputs(float throttle, float rudder);
  void SetThrottle(float t);
  void SetSteer(float s);
  void ReleaseInputs() { holdThrottle_ = holdSteer_ = false; }
  void KillEngine() { engineRunning = false; }
  void StartEngine() { engineRunning = true; }
  void ReportSpeed();

  void Awake() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  Ref<Rigidbody> body_;
  float extThrottle_ = 0.f, extRudder_ = 0.f;
  bool holdThrottle_ = false, holdSteer_ = false;
  float heldThrottle_ = 0.f, heldSteer_ = 0.f;
};

}  // namespace pd
