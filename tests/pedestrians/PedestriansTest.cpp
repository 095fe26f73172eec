// The city's walkers: their pace from the traffic's reports, the run when struck, the skins their
// corpses keep, and being knocked down by a fast car.
#include "pedestrians/CivilianTexuters.h"
#include "pedestrians/DeadCivilianTexuters.h"
#include "pedestrians/PedestrianController.h"
#include "pedestrians/TextureManager.h"
#include "platform/character/Health.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/traffic/VehicleAI.h"
#include "tests/weapons/WeaponsFixture.h"

namespace game::testing {
namespace {

// Adds to the city scene a way to make a single walker, high above the ground at y = 200. The
// corpse tests rely on that position.
class PedestriansTest : public CityWeaponsTest {
 protected:
  // Makes the walker by prefab name and runs one frame, so that the components have started before
  // a test uses them.
  pd::GameObject* Walker(bool female) {
    pd::GameObject* w = engine().Instantiate(female ? "TrafficWalkerFemale" : "TrafficWalkerMale", {0, 200, 0},
                                             pd::Quaternion::identity());
    RunFrames(1);
    return w;
  }
};

TEST_F(PedestriansTest, ThePaceIsThrottleLessBrakeTimesOneAndAHalfAndFiveWhenStruck) {
  ASSERT_NE(hub, nullptr);
  auto* walk = Walker(false)->GetComponent<PedestrianController>();
  ASSERT_NE(walk, nullptr);
  // The pace is (throttle - brake) * 1.5 and does not go below 0: 0.4 - 0.6 would be negative and
  // gives 0, while 0.5 - 0 gives 0.75. The steering value comes through unchanged as the
  // direction.
  struct Case {
    float throttle, brake, speed;
  } cases[] = {{0.4f, 0.6f, 0.f}, {1.f, 0.f, 1.5f}, {0.5f, 0.f, 0.75f}};
  for (const Case& c : cases) {
    walk->OnWalkerUpdate(0.3f, c.brake, c.throttle, false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(walk->speed, c.speed) << c.throttle << " " << c.brake;
    EXPECT_FLOAT_EQ(walk->direction, 0.3f);
  }
  walk->IAmHit();
  // Full brake and no throttle would mean a pace of 0, but the strike takes precedence.
  walk->OnWalkerUpdate(0.f, 1.f, 0.f, false);
  RunFrames(1);
  EXPECT_FLOAT_EQ(walk->speed, PedestrianController::kRunSpeed);
}

TEST_F(PedestriansTest, ASecondStrikeWithinTheRunChangesNothing) {
  ASSERT_NE(hub, nullptr);
  auto* walk = Walker(false)->GetComponent<PedestrianController>();
  walk->IAmHit();
  RunFor(6.0);
  walk->IAmHit();  // does not start the 10 s again
  EXPECT_TRUE(walk->isHit);
  // Now 10.2 s after the first strike. Had the second one restarted the time, he would run until
  // second 16.
  RunFor(4.2);
  EXPECT_FALSE(walk->isHit) << "10 s after the first strike";
  walk->IAmHit();
  EXPECT_TRUE(walk->isHit) << "over, a new strike counts";
}

TEST_F(PedestriansTest, TheCorpseKeepsTheWalkersSkin) {
  ASSERT_NE(hub, nullptr);
  TextureManager* tm = TextureManager::manager.get().get();
  ASSERT_NE(tm, nullptr);
  // Skin 3 is used below, so the list needs at least four entries.
  ASSERT_GE(tm->femaleCivilianTexture.size(), 4u);
  pd::GameObject* w = Walker(true);
  auto* skin = w->GetComponent<CivilianTexuters>();
  EXPECT_FALSE(skin->isMale);
  // The id is set by hand so that the corpse can only match by taking it from this walker.
  skin->id = 3;
  pd::GameObject* corpse = skin->InitDeadObj();
  ASSERT_NE(corpse, nullptr);
  auto* dead = corpse->GetComponent<DeadCivilianTexuters>();
  EXPECT_FALSE(dead->isMale());
  EXPECT_EQ(dead->skinId(), 3);
  pd::Transform* torso = corpse->transform().Find("CorpseFemale/torso");
  ASSERT_NE(torso, nullptr);
  // The id alone does not prove the painting, so the torso's colour is compared with entry 3 of
  // the list.
  EXPECT_EQ(torso->gameObject()->GetComponent<pd::ShapeRenderer>()->color, tm->femaleCivilianTexture[3].torso);
  // A skin id from outside the list paints nothing.
  tm->AssignFemalCivilianTexture(corpse->transform().Find("CorpseFemale")->gameObject(), 99);
  EXPECT_EQ(torso->gameObject()->GetComponent<pd::ShapeRenderer>()->color, tm->femaleCivilianTexture[3].torso);
}

TEST_F(PedestriansTest, AWalkerWhoDiesLeavesHisCorpseInHisSkin) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* w = Walker(false);
  const int id = w->GetComponent<CivilianTexuters>()->id;
  w->GetComponent<pd::Health>()->Die(w->transform().position(), {}, nullptr);
  // Nobody calls InitDeadObj here: the death itself has to lead to the corpse.
  RunFrames(1);
  std::vector<DeadCivilianTexuters*> corpses;
  engine().FindObjectsOfType(corpses);
  ASSERT_EQ(corpses.size(), 1u);
  EXPECT_TRUE(corpses[0]->isMale());
  EXPECT_EQ(corpses[0]->skinId(), id);
  EXPECT_LT(pd::Vector3::Distance(corpses[0]->transform()->position(), {0, 200, 0}), 0.5f);
}

TEST_F(PedestriansTest, ACorpseLiesItsTimeAndIsLaidAgainWhereTheNextWalkerFallsInHisSkin) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* first = Walker(false)->GetComponent<CivilianTexuters>()->InitDeadObj();
  ASSERT_NE(first, nullptr);
  RunFor(29.0);
  EXPECT_TRUE(first->activeInHierarchy());
  // 30.5 s in all, just past the corpse's 30 s. It is switched off, not destroyed, so the pointer
  // can still be read.
  RunFor(1.5);
  EXPECT_FALSE(first->activeInHierarchy()) << "gone after its 30 s";
  std::vector<DeadCivilianTexuters*> corpses;
  engine().FindObjectsOfType(corpses);
  EXPECT_TRUE(corpses.empty());

  pd::GameObject* w = Walker(false);
  w->transform().SetPosition({5, 200, 0});
  auto* skin = w->GetComponent<CivilianTexuters>();
  // A different skin, still within 0 to 4, shows that a corpse used again is painted again.
  skin->id = (skin->id + 1) % 5;
  std::vector<DeadCivilianTexuters*> kept;
  // With true the search also counts inactive corpses. The plain search above finds none once the
  // corpse is switched off.
  engine().FindObjectsOfType(kept, true);
  pd::GameObject* again = skin->InitDeadObj();
  ASSERT_NE(again, nullptr);
  std::vector<DeadCivilianTexuters*> after;
  engine().FindObjectsOfType(after, true);
  EXPECT_EQ(after.size(), kept.size()) << "a kept corpse, not a new one";
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->GetComponent<DeadCivilianTexuters>()->skinId(), skin->id);
  EXPECT_LT(pd::Vector3::Distance(again->transform().position(), {5, 200, 0}), 0.01f);
  // 29 s after being laid again he must still be there, so the time left from the first use does
  // not carry over.
  RunFor(29.0);
  EXPECT_TRUE(again->activeInHierarchy()) << "his full time again";
}

TEST_F(PedestriansTest, TheCurrentSpeedIsTheMeasuredVelocityInHisOwnAxes) {
  ASSERT_NE(hub, nullptr);
  pd::GameObject* w = Walker(false);
  auto* walk = w->GetComponent<PedestrianController>();
  // After this turn his own z axis points along the world's x. Movement along world x must
  // therefore show up as z in his local velocity, and x must stay near 0.
  w->transform().SetRotation(pd::Quaternion::Euler(0, 90, 0));  // facing +x
  for (int i = 0; i < 5; ++i) {
    w->transform().SetPosition(w->transform().position() + pd::Vector3{0.05f, 0, 0});
    RunFrames(1);
  }
  const pd::Vector3 v = walk->CurrentLocalVelocity();
  EXPECT_NEAR(v.z, 1.5f, 0.1f) << "0.05 m a frame at 30 frames a second, straight ahead";
  EXPECT_NEAR(v.x, 0.f, 0.05f);
}

}  // namespace
}  // namespace game::testing
