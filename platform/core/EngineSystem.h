#pragma once
// A subsystem that plugs into the frame loop (physics, navigation, tweens, traffic, ...).
// Hooks run in the order the systems were added.
#include <string>

namespace pd {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Inside each fixed step, after every FixedUpdate.
  virtual void FixedStep(Engine&, double /*dt*/) {}
  // After the routines, before LateUpdate.
  virtual void Update(Engine&) {}
  // After LateUpdate, before end-of-frame destruction.
  virtual void LateUpdate(Engine&) {}
  // After a scene has been built and its objects awoken.
  virtual void SceneLoaded(Engine&, const std::string& /*scene*/) {}
};

}  // namespace pd
