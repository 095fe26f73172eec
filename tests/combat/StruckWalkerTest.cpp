// The traffic's walkers in the city: struck by the officer, one runs off along his lane and
// another turns on him with a pistol or his fists; the pick leaves the city's chances alone.
#include <gtest/gtest.h>

#include "combat/HitBehvaior.h"
#include "combat/StruckWalker.h"
#include "pedestrians/PedestrianController.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/Health.h"
#include "platform/character/MeleeAttack.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

// Officer() dereferences hub without a check, so the tests assert that hub exists before they call
// it or Walker().
class StruckWalkerTest : public CityWeaponsTest {
 protected:
  pd::GameObject* Officer() { return hub->player.get(); }
  // The walker is turned to face the officer: the look direction is the officer's position minus
  // `at`. The two points must therefore differ, or there is no direction to look in.
  pd::GameObject* Walker(pd::Vector3 at, bool female = false) {
    return engine().Instantiate(female ? "TrafficWalkerFemale" : "TrafficWalkerMale", at,
                                pd::Quaternion::LookRotation(Officer()->transform().position() - at));
  }
};

TEST_F(StruckWalkerTest, TheOfficersFistMakesAWalkerRunOrFight) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* officer = Officer();
  // Whatever he holds is put away first, so that the Attack() below is a bare-handed blow.
  officer->GetComponent<pd::EquipUnequip>()->Unequip();
  RunFor(0.5);
  const pd::Transform& t = officer->transform();
  // 1.1 ahead along the officer's own forward axis puts the walker in the path of the blow,
  // whichever way the officer faces.
  pd::GameObject* w = Walker(t.position() + t.forward() * 1.1f);
  RunFrames(1);
  auto* struck = w->GetComponent<StruckWalker>();
  auto* fight = w->GetComponent<HitBehvaior>();
  auto* walk = w->GetComponent<PedestrianController>();
  ASSERT_TRUE(struck && fight && walk);
  EXPECT_FALSE(fight->enabled());
  EXPECT_FALSE(fight->agent->enabled()) << "his agent sleeps while he walks";

  ASSERT_TRUE(officer->GetComponent<pd::MeleeAttack>()->Attack());
  RunFor(0.8);
  EXPECT_LT(w->GetComponent<pd::Health>()->value(), w->GetComponent<pd::Health>()->maxHealth)
      << "the fist finds a walker, whose body is a trigger";
  // The blow has 0.8 s to play out, and in that time only one answer may be drawn.
  EXPECT_EQ(struck->picks(), 1);
  // Both sides are bools, so "not equal" means exactly one of them holds: neither both answers at
  // once nor no answer at all.
  EXPECT_NE(walk->isHit, fight->enabled()) << "he runs or he fights";
  // The draw is not forced here, so these checks count only when it came out as a fight.
  if (fight->enabled()) {
    EXPECT_FALSE(walk->enabled()) << "out of his walk while he fights";
    EXPECT_FALSE(w->GetComponent<pd::CapsuleCollider>()->isTrigger) << "solid to bullets while he fights";
  }
}

TEST_F(StruckWalkerTest, StrikesPickEachAnswerFromTheWalkersOwnChancesOnlyWhileHeIsAtPeace) {
  ASSERT_NE(hub, nullptr);
  const pd::Vector3 at = Officer()->transform().position();
  std::vector<pd::GameObject*> walkers;
  // The x offsets run from -6 to -6 + 0.4 * 29 = 5.6, all 8 ahead in z. Odd indices are female,
  // which gives fifteen of each.
  for (int i = 0; i < 30; ++i) walkers.push_back(Walker(at + pd::Vector3{-6.f + 0.4f * i, 0, 8.f}, i % 2 == 1));
  RunFrames(1);
  // A copy of the city's generator, which advances on its own. No frame may run between this copy
  // and the comparison below, because any other draw from the shared generator in that time would
  // make the two differ.
  pd::RandomGenerator shared = engine().random();
  int runs = 0, shooters = 0, fists = 0;
  for (pd::GameObject* w : walkers) {
    auto* struck = w->GetComponent<StruckWalker>();
    const StruckWalker::Pick pick = struck->Struck();
    EXPECT_EQ(struck->Struck(), StruckWalker::Pick::None) << "a second strike while he answers draws nothing";
    EXPECT_EQ(struck->picks(), 1);
    auto* fight = w->GetComponent<HitBehvaior>();
    switch (pick) {
      case StruckWalker::Pick::Run:
        ++runs;
        EXPECT_TRUE(w->GetComponent<PedestrianController>()->isHit);
        EXPECT_FALSE(fight->enabled());
        break;
      case StruckWalker::Pick::Shoot:
        ++shooters;
        EXPECT_TRUE(fight->enabled());
        EXPECT_EQ(fight->behaviorType, 1);
        EXPECT_TRUE(fight->pistolObj->activeSelf());
        fight->shootDelay = 0.2f;  // the frame gate spreads the many shooters' counted time thin
        break;
      case StruckWalker::Pick::Fists:
        ++fists;
        EXPECT_TRUE(fight->enabled());
        EXPECT_EQ(fight->behaviorType, 2);
        break;
      case StruckWalker::Pick::None: ADD_FAILURE() << "a walker at peace answers"; break;
    }
  }
  EXPECT_GT(runs, 0);
  EXPECT_GT(shooters, 0);
  // Integer division keeps this bound loose: with 7 shooters, 7 / 2 is 3, so 4 fist fighters are
  // enough.
  EXPECT_GT(fists, shooters / 2);
  EXPECT_EQ(shared.NextU32(), engine().random().NextU32()) << "the city's sequence is untouched";

  // The fighters fight: the fists close in, the pistols fire. Thirty walkers stand shoulder to
  // shoulder here, so one fist may be held up behind the others.
  RunFor(4.0);
  int fighting = 0, closedIn = 0;
  for (pd::GameObject* w : walkers) {
    auto* fight = w->GetComponent<HitBehvaior>();
    if (!fight->enabled()) continue;
    if (fight->behaviorType == 1) {
      EXPECT_GT(fight->shotsFired(), 0) << w->name;
    } else {
      ++fighting;
      // Distance is taken from where the officer stood at the start. The row is 8 away in z alone,
      // and about 10 at its ends, so less than 8 shows that a walker came nearer.
      if ((w->transform().position() - at).magnitude() < 8.f) ++closedIn;
    }
  }
  EXPECT_GE(closedIn, fighting - 1) << "the fists close in";
  // With a single fist fighter the check above would pass at 0 >= 0, so at least one must really
  // have come closer.
  EXPECT_GT(closedIn, 0);
}

}  // namespace
}  // namespace game::testing
