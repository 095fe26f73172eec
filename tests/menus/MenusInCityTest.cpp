#include <gtest/gtest.h>

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "scenes/GameRegistry.h"
#include "scenes/vehicles/ParkedPoliceCar.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class MenusInCityTest : public pd::testing::EngineTest {
 protected:
  MenusInCityTest() { InstallGame(engine()); }
};

// Choices read back from the record are outside input: one beyond the lists (a damaged record, a
// list that has shrunk) gives the first car and the first spawn point's fallback, never a crash.
TEST_F(MenusInCityTest, TheCityMakesTheChosenOfficerAtTheChosenPointBesideTheChosenCar) {
  struct Case {
    int car, spawn;
    float maxSpeed;
    const char* startPoint;
  };
  for (Case c : {Case{1, 2, 220.f, "playerSpawnPoint2"}, Case{99, -4, 180.f, "playerSpawnPoint1"}}) {
    SCOPED_TRACE(c.car);
    pd::PlayerRecord::SetInt(keys::PolicePlayerCar, c.car);
    pd::PlayerRecord::SetInt(keys::SpawnPoint, c.spawn);
    MGameManager::Instance().playerName = "PoliceOfficerSwat";
    engine().LoadScene("MainPlay");
    RunFrames(2);
    ZirodaController* hub = ZirodaController::manager.get().get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->player->name, "PoliceOfficerSwat");
    pd::Vector3 start = engine().Find(c.startPoint)->transform().position();
    pd::Vector3 at = hub->player->transform().position();
    EXPECT_NEAR(at.x, start.x, 0.01f);
    EXPECT_NEAR(at.z, start.z, 0.01f);
    pd::GameObject* car = engine().Find(kParkedPoliceCar);
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->GetComponent<pd::WheeledVehicle>()->maxSpeed, c.maxSpeed);
    EXPECT_LT(pd::Vector3::Distance(car->transform().position(), start), 12.f) << "the car waits beside him";
  }
}

}  // namespace
}  // namespace game::testing
