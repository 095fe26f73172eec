// A wreck's fire: alight as the wreck is put down, out by the time the wreck goes back to its
// pool, and alight again the next time it is used.
#include <gtest/gtest.h>

#include "city/traffic/WreckFire.h"
#include "platform/core/Engine.h"
#include "tests/EngineFixture.h"

namespace game {
namespace {

class WreckFireTest : public pd::testing::EngineTest {};

TEST_F(WreckFireTest, BurnsFromThePutDownAndIsOutAfterItsTimeThenBurnsAgainWhenUsedAgain) {
  pd::GameObject* wreck = Make("wreck");
  wreck->SetActive(false);
  auto* fire = wreck->AddComponent<WreckFire>();
  fire->burnTime = 7.f;
  pd::GameObject* flame = Make("flame", wreck);
  fire->flames.emplace_back(flame);
  for (int use = 0; use < 2; ++use) {
    wreck->SetActive(true);
    RunFor(2.0);
    EXPECT_TRUE(flame->activeSelf()) << use;
    EXPECT_FLOAT_EQ(fire->strength(), 1.f) << use;
    RunFor(3.0);
    EXPECT_GT(fire->strength(), 0.f) << use;
    EXPECT_LT(fire->strength(), 1.f) << use;
    EXPECT_LT(flame->transform().localScale().y, 1.f) << use;
    RunFor(2.5);
    EXPECT_FALSE(flame->activeSelf()) << use;
    wreck->SetActive(false);
  }
}

}  // namespace
}  // namespace game
