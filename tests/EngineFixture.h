#pragma once
// The fixture every engine-level test uses: a fresh engine with an in-memory record and a fixed
// seed, stepped by hand on the simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/core/Engine.h"

namespace pd::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(std::make_unique<Engine>(EngineConfig{.seed = 7})) {}
  Engine& engine() { return *engine_; }
  void RunFrames(int n) { engine_->RunFrames(n); }
  void RunFor(double seconds) { engine_->RunFor(seconds); }
  GameObject* Make(const char* name, GameObject* parent = nullptr) { return engine_->CreateObject(name, parent); }
  // The named object is in the scene and active, its parents too.
  bool Active(std::string_view name) {
    GameObject* go = engine_->Find(name);
    return go && go->activeInHierarchy();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace pd::testing
