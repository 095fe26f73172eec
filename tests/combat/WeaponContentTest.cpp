/*
 * Loads the game's own weapon table through WeaponContent::Default() and a small JSON text through
 * WeaponContent::Parse. The first must load with no content errors and hold the named weapons; the
 * second shows that a bad entry costs only itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/WeaponContent.h"
#include "platform/content/ContentFiles.h"
#include "tests/EngineFixture.h"

namespace game {
namespace {

class WeaponContentTest : public pd::testing::EngineTest {};

TEST_F(WeaponContentTest, TheGamesWeaponsLoadWithEveryValueTheOthersRead) {
  const WeaponContent& w = WeaponContent::Default();
  EXPECT_TRUE(pd::ContentFiles::Errors().empty());
  for (const char* name : {"Pistol", "Baton", "Rifle", "GangPistol", "GangRifle", "RooftopRifle", "StreetPistol"})
    EXPECT_NE(w.Find(name), nullptr) << name;
  const WeaponDef* pistol = w.Find("Pistol");
  // An assertion that stops the test, because the next lines read through the pointer.
  ASSERT_NE(pistol, nullptr);
  EXPECT_EQ(pistol->holder, WeaponDef::Holder::Officer);
  EXPECT_GT(pistol->magazine, 0);
  EXPECT_EQ(w.Find("Baton")->kind, WeaponDef::Kind::Melee);
}

TEST_F(WeaponContentTest, ABadEntryIsNamedAndTheGoodOnesKept) {
  // The second entry fails on its magazine of 0 and the third on the holder "police". The third
  // also repeats the name "Good", yet the test expects just one error for it, about the holder.
  auto doc = nlohmann::json::parse(R"({"weapons": [
    {"name": "Good", "holder": "enemy", "kind": "gun", "damage": 3, "fireRate": 1, "magazine": 10, "reloadTime": 2, "range": 100, "spread": 0.1},
    {"name": "NoBullets", "holder": "enemy", "kind": "gun", "damage": 3, "fireRate": 1, "magazine": 0, "reloadTime": 2, "range": 100, "spread": 0},
    {"name": "Good", "holder": "police", "kind": "gun", "damage": 3, "fireRate": 1, "magazine": 1, "reloadTime": 2, "range": 100, "spread": 0}
  ]})");
  WeaponContent out;
  std::vector<std::string> errors;
  // Parse returns false although it still fills `out` with the good entry.
  EXPECT_FALSE(WeaponContent::Parse(doc, "weapons.json", out, errors));
  ASSERT_EQ(out.weapons.size(), 1u);
  EXPECT_EQ(out.weapons[0].name, "Good");
  ASSERT_EQ(errors.size(), 2u);
  // Errors name the entry by its zero-based place, so weapons[1] is the second one.
  EXPECT_NE(errors[0].find("weapons[1].magazine"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("weapons[2].holder"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
