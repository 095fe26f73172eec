// A street fight in the city allocates nothing once it is under way: gang members with pistols and
// rifles, a patrolling gunman, a rooftop rifleman, armed passers-by and struck walkers, all at the
// officer (who cannot die here), counted over 300 frames after a settle, in which two of the struck
// walkers fall and leave their corpses. Frames in which a player
// vehicle was taken from its pool or put back, or the police radio rang or went quiet, are events
// of the city rather than steady frames and are left out, as in the city's own count.
#include <gtest/gtest.h>

#include "combat/EnemyHitBehvaior.h"
#include "combat/HitBehvaior.h"
#include "combat/MEnemyAI.h"
#include "combat/StruckWalker.h"
#include "platform/character/Health.h"
#include "platform/core/RoutineFramePool.h"
#include "platform/debug/AllocationCounter.h"
#include "scenes/combat/CombatTemplates.h"
#include "tests/weapons/WeaponsFixture.h"
#include "vehicles/VehicleSpawner.h"

namespace game::testing {
namespace {

TEST_F(CityWeaponsTest, AStreetFightUnderWayAllocatesNothing) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  officer->GetComponent<pd::Health>()->invincible = true;
  const pd::Vector3 at = officer->transform().position();
  auto spawn = [&](const char* templ, float x, float z) {
    return engine().Instantiate(templ, at + pd::Vector3{x, 0.1f, z}, pd::Quaternion::identity());
  };
  for (int i = 0; i < 4; ++i) {
    auto* fight = spawn(combat::kGangMemberTemplate, -8.f + 4.f * i, 14.f)->GetComponent<EnemyHitBehvaior>();
    fight->behaviorType = 1 + i % 2;
    fight->SetEnabled(true);
  }
  spawn(combat::kGunmanTemplate, 10.f, 10.f)->GetComponent<MEnemyAI>()->Attack();
  spawn(combat::kRiflemanTemplate, -12.f, 8.f);
  for (int i = 0; i < 3; ++i) spawn(combat::kArmedCivilianTemplate, -6.f + 6.f * i, -10.f)->GetComponent<HitBehvaior>()->SetEnabled(true);
  std::vector<StruckWalker*> walkers;
  for (int i = 0; i < 6; ++i) walkers.push_back(spawn("TrafficWalkerMale", -5.f + 2.f * i, 9.f)->GetComponent<StruckWalker>());
  RunFrames(1);
  for (StruckWalker* w : walkers) w->Struck();
  RunFor(10.0);  // everyone armed and at it, through a reload or two: every list and pool at its size

  long total = 0;
  int counted = 0;
  for (int i = 0; i < 300; ++i) {
    const long moves = VehicleSpawner::poolMoves.get();
    pd::GameObject* radio = hub->zirodaPolice_Radio.get();
    const bool ringing = radio && radio->activeSelf();
    const long unpooled = pd::routine_pool::UnpooledFrames();
    const long before = pd::AllocationCounter::Count();
    if (i == 100 || i == 200) walkers[i / 100]->GetComponent<pd::Health>()->Damage(1000.f);
    RunFrames(1);
    // Under the address sanitizer each routine's frame is a heap block by design: left out.
    const long allocated = pd::AllocationCounter::Count() - before - (pd::routine_pool::UnpooledFrames() - unpooled);
    if (VehicleSpawner::poolMoves.get() != moves || (radio && radio->activeSelf()) != ringing) continue;
    total += allocated;
    ++counted;
  }
  EXPECT_GE(counted, 270) << "most frames are steady";
  EXPECT_FALSE(walkers[1]->GetComponent<pd::Health>()->IsAlive());
  EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace game::testing
