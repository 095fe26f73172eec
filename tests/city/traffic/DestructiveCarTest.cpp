// A pooled car wreck goes back after its seven seconds: parts at their rest pose, the wreck
// inactive, under the hub's destructiveCarHolder. Where there is no hub (a scene without the
// city, such as a derby arena; no derby manager holds wrecks yet) it stays where it burned,
// inactive and unparented, and nothing fails.
#include <gtest/gtest.h>

#include "city/traffic/DestructiveCar.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "tests/EngineFixture.h"

namespace game {
namespace {

class DestructiveCarTest : public pd::testing::EngineTest {};

TEST_F(DestructiveCarTest, AWreckGoesBackToTheHubsHolderOrWithoutAHubStaysPutInactive) {
  for (bool withHub : {true, false}) {
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    pd::GameObject* holder = Make("destructiveCarHolder");
    if (withHub) {
      auto* hub = Make("hub")->AddComponent<ZirodaController>();
      hub->destructiveCarHolder = pd::Ref<pd::GameObject>(holder);
      ZirodaController::manager = pd::Ref<ZirodaController>(hub);
    } else {
      ZirodaController::manager = pd::Ref<ZirodaController>();
    }
    pd::GameObject* wreck = Make("CarWreck", holder);
    wreck->SetActive(false);
    pd::GameObject* body = Make("body", wreck);
    pd::GameObject* wheel = Make("wheel", wreck);
    wheel->transform().SetPosition({1, 0, 1});
    pd::GameObject* bodyRest = Make("bodyRest", wreck);
    pd::GameObject* wheelRest = Make("wheelRest", wreck);
    auto* car = wreck->AddComponent<DestructiveCar>();
    car->objects = {pd::Ref<pd::GameObject>(body), pd::Ref<pd::GameObject>(wheel)};
    car->rigids = {pd::Ref<pd::Rigidbody>(body->AddComponent<pd::Rigidbody>()),
                   pd::Ref<pd::Rigidbody>(wheel->AddComponent<pd::Rigidbody>())};
    car->realPosition = {pd::Ref<pd::GameObject>(bodyRest), pd::Ref<pd::GameObject>(wheelRest)};

    wreck->transform().SetParent(nullptr);
    wreck->SetActive(true);
    RunFrames(2);
    wheel->transform().SetPosition({9, 3, -4});  // blown off
    RunFor(7.5);
    EXPECT_FALSE(wreck->activeSelf()) << withHub;
    EXPECT_EQ(wreck->transform().parent(), withHub ? &holder->transform() : nullptr) << withHub;
    EXPECT_LT(pd::Vector3::Distance(wheel->transform().position(), wheelRest->transform().position()), 1e-4f) << withHub;
  }
  ZirodaController::manager = pd::Ref<ZirodaController>();
}

}  // namespace
}  // namespace game
