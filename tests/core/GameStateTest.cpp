/*
 * Covers the state that outlives a single mission: the MGameManager singleton and the index keys
 * kept in the player record. Resetting the manager must clear mission progress and leave player
 * data and settings, while a new engine brings back the starting values. Stored indices are
 * checked against the length of the array they point into.
 */
#include <gtest/gtest.h>

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class GameStateTest : public pd::testing::EngineTest {};

TEST_F(GameStateTest, ResetClearsOnlyTheMissionCounters) {
  MGameManager& gm = MGameManager::Instance();
  gm.reward = 2500;
  gm.playerName = "PoliceOfficerTwo";
  gm.volume = 0.3f;
  gm.adTime = 40;
  gm.isInMission = true;
  gm.TotalGangsterToKill = 5;
  gm.GangsterKilledCount = 2;
  gm.MissionType = "MOfficersDealer";
  gm.stuntCapturePointCount = 3;
  gm.totalPointsToCapture = 7;
  gm.ResetAllValues();
  EXPECT_EQ(gm.reward, 2500);
  EXPECT_EQ(gm.playerName, "PoliceOfficerTwo");
  EXPECT_FLOAT_EQ(gm.volume, 0.3f);
  EXPECT_EQ(gm.adTime, 40);
  EXPECT_FALSE(gm.isInMission);
  // The four counters were set to 5, 2, 3 and 7, so one that was missed would show up in the sum.
  EXPECT_EQ(gm.TotalGangsterToKill + gm.GangsterKilledCount + gm.stuntCapturePointCount + gm.totalPointsToCapture, 0);
  EXPECT_EQ(gm.MissionType, "");
}

TEST_F(GameStateTest, EachEngineRunStartsWithAFreshGameState) {
  MGameManager::Instance().reward = 1;
  // The old engine is destroyed first; assigning alone would construct the new one while the old
  // one still lived.
  engine_.reset();
  engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
  EXPECT_EQ(MGameManager::Instance().reward, 1000);
  EXPECT_EQ(MGameManager::Instance().playerName, "PoliceOfficerFive");
  EXPECT_EQ(MGameManager::Instance().maxAdTime, 110);
}

TEST_F(GameStateTest, IndexKeysOutsideTheirArrayAreRejectedAndLogged) {
  struct Case {
    int stored;
    bool present;
    std::optional<int> read;
  };
  // With an array of 4, indices 0 to 3 are valid, so 3 is read back while 4 and -1 give nullopt.
  // The missing key reads as 0 and has to come first, because the later cases store a value under
  // the same key.
  for (Case c : {Case{0, false, 0}, Case{3, true, 3}, Case{4, true, std::nullopt}, Case{-1, true, std::nullopt}}) {
    if (c.present) pd::PlayerRecord::SetInt(keys::M_Num, c.stored);
    EXPECT_EQ(keys::ReadIndex(keys::M_Num, 4), c.read) << c.stored;
  }
  EXPECT_TRUE(engine().log().Contains("M_Num"));
  EXPECT_EQ(keys::ReadIndex(keys::SelectedWeapon, 0), std::nullopt) << "an empty array has no index";
}

}  // namespace
}  // namespace game::testing
