// How the officer's figure sits on what he rides: the biker's hands and pegs (the left foot down
// when slow), the jet pack's feet, a traffic rider's hands on the bar, the hands on a car's wheel
// and the cabin's lamp by night, and the lift's indicator.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/vehicle/BikeController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "tests/core/HubFixture.h"
#include "vehicles/BikeDriveSource.h"
#include "vehicles/BikeHandleIK.h"
#include "vehicles/CarDriver.h"
#include "vehicles/Car_Interior_View.h"
#include "vehicles/DayNight.h"
#include "vehicles/JetPackIK.h"
#include "vehicles/LimbTargets.h"
#include "vehicles/MLift.h"
#include "vehicles/MyBiker.h"

namespace game::testing {
namespace {

// The rider stands in for the officer's figure. The components under test write their holds into
// his LimbTargets, and the tests read them back through Has.
class RiderPoseTest : public HubTest {
 protected:
  void SetUp() override {
    BuildHub();
    pd::Engine::BuildScope scope(engine());
    // The box is 1 high and centred at -0.5, which puts its top face at y 0.
    Make("ground")->AddComponent<pd::BoxCollider>(pd::Vector3{400, 1, 400}, pd::Vector3{0, -0.5f, 0});
    rider = Make("rider");
  }
  // False both when the limb is free and when the rider has no LimbTargets at all, so a check that
  // a limb is free also passes before anything has posed him.
  bool Has(Limb l) const {
    auto* limbs = rider->GetComponent<LimbTargets>();
    return limbs && limbs->Has(l);
  }
  pd::GameObject* rider = nullptr;
};

TEST_F(RiderPoseTest, TheBikerHoldsTheBarAndPutsHisLeftFootDownWhenSlow) {
  pd::GameObject* bike = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    bike = pd::BuildBike(engine(), {.name = "Bike"});
    bike->AddComponent<MyBiker>();
  }
  RunFor(0.5);
  auto* biker = bike->GetComponent<MyBiker>();
  biker->SetRider(rider);
  RunFrames(2);
  EXPECT_TRUE(Has(Limb::LeftHand));
  EXPECT_TRUE(Has(Limb::RightHand));
  EXPECT_TRUE(Has(Limb::RightFoot));
  EXPECT_FALSE(Has(Limb::LeftFoot)) << "standing: the left foot is down";
  pd::Vector3 at;
  float weight = 0.f;
  ASSERT_TRUE(rider->GetComponent<LimbTargets>()->Get(Limb::LeftHand, at, weight));
  EXPECT_FLOAT_EQ(weight, 1.f);
  // A hold must exist and also lie where the bike's own left-hand point is, to within a centimetre
  // after the frames that were run.
  EXPECT_LT(pd::Vector3::Distance(at, bike->GetComponent<pd::BikeController>()->IKPoints.leftHand->transform().position()),
            0.01f);
  auto* control = bike->GetComponent<pd::BikeController>();
  control->SetThrottle(1.f);
  control->SetSteer(0.3f);
  // Two seconds of full throttle take the bike past kFootUpSpeed, the speed above which the left
  // foot is expected to be held again.
  RunFor(2.0);
  EXPECT_GT(biker->speed, MyBiker::kFootUpSpeed);
  EXPECT_TRUE(Has(Limb::LeftFoot));
  // Compared with the controller's steerInput rather than the 0.3 passed to SetSteer, so the check
  // holds even if the controller has changed that value.
  EXPECT_NEAR(biker->steer, control->steerInput, 1e-4f);
  // No frame runs between this call and the checks, so taking the rider off must free his limbs
  // within the call itself.
  biker->SetRider(nullptr);
  EXPECT_FALSE(Has(Limb::LeftHand));
  EXPECT_FALSE(Has(Limb::RightFoot));
}

TEST_F(RiderPoseTest, TheJetPackHoldsTheEnabledFeetAndATrafficRiderHoldsTheBar) {
  pd::GameObject* pack = Make("pack");
  auto* feet = pack->AddComponent<JetPackIK>();
  feet->LeftFootIK = Make("l", pack);
  feet->RightFootIK = Make("r", pack);
  feet->SetRider(rider);
  RunFrames(1);
  EXPECT_TRUE(Has(Limb::LeftFoot));
  EXPECT_FALSE(Has(Limb::RightFoot)) << "only the left foot by default";
  // Set after the rider is already on: the flag has to be picked up by the next frame, without
  // another SetRider.
  feet->enableRightFoot = true;
  RunFrames(1);
  EXPECT_TRUE(Has(Limb::RightFoot));
  feet->SetRider(nullptr);
  EXPECT_FALSE(Has(Limb::LeftFoot));

  pd::GameObject* bar = Make("bar");
  auto* hands = rider->AddComponent<BikeHandleIK>();
  hands->UpdateBikeHanks(Make("lh", bar), Make("rh", bar));
  RunFrames(1);
  EXPECT_TRUE(hands->activeIK);
  EXPECT_TRUE(Has(Limb::LeftHand));
  EXPECT_TRUE(Has(Limb::RightHand));
  // Disabling must clear activeIK and free the hands at once, since no frame follows before the
  // checks.
  hands->SetEnabled(false);
  EXPECT_FALSE(hands->activeIK);
  EXPECT_FALSE(Has(Limb::LeftHand));
}

TEST_F(RiderPoseTest, ATrafficBikesRiderHoldsItsBarUntilTheOfficerTakesTheBike) {
  pd::GameObject* bike = nullptr;
  BikeDriveSource* source = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    bike = Make("TrafficBike");
    Make("riderSeated", bike);
    source = BikeDriveSource::MakeTrafficBikeEnterable(engine(), bike, 2.f);
  }
  RunFrames(1);
  pd::GameObject* seated = source->riderSeated.get();
  ASSERT_NE(seated, nullptr);
  // These limbs belong to the bike's own seated figure, not to the fixture's rider, so Has cannot
  // be used here.
  auto* limbs = seated->GetComponent<LimbTargets>();
  ASSERT_NE(limbs, nullptr);
  pd::Vector3 at;
  float weight = 0.f;
  ASSERT_TRUE(limbs->Get(Limb::RightHand, at, weight));
  const pd::GameObject* bar = bike->GetComponent<pd::BikeController>()->IKPoints.rightHand.get();
  EXPECT_LT((at - bar->transform().position()).magnitude(), 1e-4f);
  EXPECT_TRUE(limbs->Has(Limb::LeftHand));
  seated->SetActive(false);  // as when the officer takes the bike
  EXPECT_FALSE(limbs->Has(Limb::LeftHand));
}

TEST_F(RiderPoseTest, AtTheWheelBothHandsHoldItAndGettingOutLeavesTheInside) {
  pd::GameObject* inside = nullptr;
  pd::GameObject* body = nullptr;
  Car_Interior_View* view = nullptr;
  CarDriver* driver = nullptr;
  {
    pd::Engine::BuildScope scope(engine());
    inside = Make("inside");
    view = inside->AddComponent<Car_Interior_View>();
    view->headLight = Make("lamp", inside);
    view->windows = Make("windows", inside);
    body = Make("body", rider);
    driver = rider->AddComponent<CarDriver>();
    driver->interiorView = view;
    driver->bodyMeshes.emplace_back(body);
  }
  RunFrames(1);
  // Besides placing both hands, this leaves a CloseDoor call pending; the 1.1 s run below is just
  // long enough to see it carried out.
  driver->AssignHandsIK(Make("wheelL"), Make("wheelR"));
  EXPECT_TRUE(Has(Limb::LeftHand));
  EXPECT_TRUE(Has(Limb::RightHand));
  EXPECT_TRUE(driver->IsInvoking("CloseDoor"));
  RunFor(1.1);
  EXPECT_FALSE(driver->IsInvoking("CloseDoor")) << "the door shut a second after he sat down";
  driver->HideBodyMesh(true);
  EXPECT_FALSE(body->activeSelf());
  driver->HideBodyMesh(false);
  EXPECT_TRUE(body->activeSelf());

  // The cabin by night and day, and lit at once when entered at night.
  EXPECT_TRUE(view->windows->activeSelf());
  EXPECT_FALSE(view->headLight->activeSelf());
  // The cabin must switch within this call, as no frame runs before the checks: lamp on and
  // windows off by night.
  DayNight::Set(true);
  EXPECT_TRUE(view->headLight->activeSelf());
  EXPECT_FALSE(view->windows->activeSelf());
  driver->SetEnabled(false);
  EXPECT_FALSE(inside->activeSelf()) << "out of the car, out of the inside view";
  EXPECT_FALSE(Has(Limb::LeftHand));
  // Day and then night pass while the inside is inactive. When it is activated again, the lamp
  // must match the night that holds at that moment.
  DayNight::Set(false);
  DayNight::Set(true);
  inside->SetActive(true);
  EXPECT_TRUE(view->isLightOn);
  EXPECT_TRUE(view->headLight->activeSelf());
  // DayNight is set through static calls rather than through this test's engine, so day is put
  // back before the test ends.
  DayNight::Set(false);
}

TEST_F(RiderPoseTest, ALiftIsMarkedWithTheGeneralIndicator) {
  hub->generalIndicator = "indicator_general";
  pd::GameObject* lift = Make("lift");
  // Adding the component while the lift is inactive leaves its enabling to the SetActive(true)
  // below, by which time the hub's generalIndicator is already set.
  lift->SetActive(false);
  lift->AddComponent<MLift>();
  lift->SetActive(true);
  pd::GameObject* ind = hub->lastIndicator();
  ASSERT_NE(ind, nullptr);
  // The fake keeps the target and sprite it was given, which shows that the mark points at this
  // lift and uses the hub's general sprite.
  auto* fake = ind->GetComponent<FakeIndicator>();
  EXPECT_EQ(fake->target, lift);
  EXPECT_EQ(fake->sprite, "indicator_general");
}

}  // namespace
}  // namespace game::testing
