// A hand-to-hand fighter's blows: his moves switch a fist or a foot on for a moment, and a blow
// that meets the officer hurts him by 3, each fist and foot at most once a second.
#include <gtest/gtest.h>

#include "combat/CombatHitCollider.h"
#include "combat/HitBehvaior.h"
#include "platform/anim/Animator.h"
#include "tests/combat/CombatFixture.h"

namespace game::testing {
namespace {

TEST_F(CombatTest, AFistFightersBlowsHurtTheOfficerThreeEachAtMostOnceASecondPerLimb) {
  PutOfficer({0, 0, 1.8f});
  pd::GameObject* go = Spawn(combat::kArmedCivilianTemplate, {0, 0, 0});
  auto* fight = go->GetComponent<HitBehvaior>();
  fight->randomBehavior = false;
  fight->behaviorType = 2;
  fight->SetEnabled(true);
  RunFrames(2);
  EXPECT_TRUE(fight->anim->IsInState("Melee")) << "within reach he strikes";
  RunFor(1.0);
  const float after1 = OfficerHealth()->value();
  EXPECT_LT(after1, 100.f) << "a blow landed";
  EXPECT_EQ(std::fmod(100.f - after1, 3.f), 0.f) << "3 a blow";
  RunFor(3.0);
  const float dealt = 100.f - OfficerHealth()->value();
  // Four seconds of blows: three a round of 1.4 s, no limb twice within a second.
  EXPECT_GE(dealt, 3.f * 6);
  EXPECT_LE(dealt, 3.f * 4 * 4);

  PutOfficer({0, 0, 8.f});  // out of reach: he runs after him and strikes no more
  RunFrames(2);
  EXPECT_FALSE(fight->anim->IsInState("Melee"));
  for (const pd::Ref<pd::GameObject>& limb : fight->hitColliders)
    EXPECT_FALSE(limb->GetComponent<CombatHitCollider>()->enabled()) << "a blow cut short is off";
}

}  // namespace
}  // namespace game::testing
