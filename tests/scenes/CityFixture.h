#pragma once
// The city as a returning player finds it: the whole game installed, the city's intro and the
// first job already seen, "MainPlay" loaded and settled for two frames, the hub ready.
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "scenes/GameRegistry.h"
#include "tests/EngineFixture.h"

namespace game::testing {

class CityTest : public pd::testing::EngineTest {
 protected:
  CityTest() {
    InstallGame(engine());
    pd::PlayerRecord::SetInt("ZirodaIntro", 1);
    pd::PlayerRecord::SetInt("IntroMission", 1);
    engine().LoadScene("MainPlay");
    RunFrames(2);
    hub = ZirodaController::manager.get().get();
  }

  ZirodaController* hub = nullptr;
};

}  // namespace game::testing
