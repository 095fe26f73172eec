// A steady rocket fight allocates nothing: the officer fires the launcher again and again from the
// pools filled at load (each rocket, its muzzle flash and its blast taken and given back).
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "platform/debug/AllocationCounter.h"
#include "vehicles/VehicleSpawner.h"
#include "weapons/OfficerWeapons.h"
#include "weapons/WeaponPools.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

TEST_F(CityWeaponsTest, ASteadyRocketFightAllocatesNothing) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  auto* equip = officer->GetComponent<pd::EquipUnequip>();
  int launcher = -1;
  for (size_t i = 0; i < equip->itemSets.size(); ++i)
    if (!equip->itemSets[i].hitscan) launcher = static_cast<int>(i);
  ASSERT_GE(launcher, 0) << "the officer carries a rocket launcher";
  RunFor(1.5);
  equip->StartEquipUnequip(launcher);
  Box("testWall", officer->transform().position() + officer->transform().forward() * 25.f + pd::Vector3{0, 1, 0},
      {20, 6, 1});
  engine().input().SetButton("Fire1", true);
  RunFor(4.0);  // every pool in use at its size
  auto* weapons = officer->GetComponent<OfficerWeapons>();
  const int rockets = weapons->rocketsFired();
  const long made = WeaponPools::rocketsCreated.get();
  long total = 0;
  int counted = 0;
  for (int i = 0; i < 300; ++i) {
    const long moves = VehicleSpawner::poolMoves.get();
    const long before = pd::AllocationCounter::Count();
    RunFrames(1);
    const long allocated = pd::AllocationCounter::Count() - before;
    if (VehicleSpawner::poolMoves.get() != moves) continue;  // a parked car taken or put back
    total += allocated;
    ++counted;
  }
  EXPECT_GE(counted, 270);
  EXPECT_EQ(total, 0);
  EXPECT_GE(weapons->rocketsFired() - rockets, 7) << "a rocket every 1.2 s all along";
  EXPECT_EQ(WeaponPools::rocketsCreated.get(), made) << "the pool never ran dry";
}

}  // namespace
}  // namespace game::testing
