// The officer's fall in the city: his death switches on his DeadPlayerAnimator (the hub told, a
// death pose), and being brought back switches it off for the next death.
#include "pedestrians/DeadPlayerAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

TEST_F(CityWeaponsTest, TheOfficersDeathPlaysHisFallOnceEachTime) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = hub->player.get();
  auto* fall = officer->GetComponent<DeadPlayerAnimator>();
  ASSERT_NE(fall, nullptr) << "every officer carries his fall";
  ASSERT_NE(fall->anim.get(), nullptr);
  EXPECT_FALSE(fall->enabled());
  auto* health = officer->GetComponent<pd::Health>();
  for (int death = 0; death < 2; ++death) {
    health->Die(officer->transform().position(), {}, nullptr);
    RunFrames(1);
    EXPECT_TRUE(fall->enabled());
    EXPECT_FALSE(hub->isPlayerAlive);
    const float pose = fall->anim->GetFloat("Die");
    EXPECT_TRUE(pose == 0.f || pose == 0.5f || pose == 1.f) << pose;
    health->ResetToFull();
    hub->isPlayerAlive = true;
    RunFrames(1);
    EXPECT_FALSE(fall->enabled()) << "ready for the next death";
  }
}

}  // namespace
}  // namespace game::testing
