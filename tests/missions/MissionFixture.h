/*
 * BuildCity parses a givers text into content, sets up the ads and the hub, builds the mission
 * frame on them, then switches the givers on and runs one frame, so tests start from a settled
 * city. A test that wants a giver finished from the start writes its record before calling
 * BuildCity. Giver, Job and Statement then look into the running scene.
 */
#pragma once
// The hub's small city with the mission frame built on it the way the city builds it: dialogs,
// countdown, registry and givers from a small givers file, the ad and analytics services.
#include <nlohmann/json.hpp>
#include <string>

#include "missions/MDealers.h"
#include "missions/MissionContent.h"
#include "missions/MissionGiver.h"
#include "scenes/GameRegistry.h"
#include "scenes/missions/MissionScenePart.h"
#include "platform/sdk/AdManager.h"
#include "tests/core/HubFixture.h"

namespace game::testing {

// JobA's three statements take 3 s each, so its intro lasts 9 s after the fade. JobB has one
// statement and a limit of 20 s, which keeps the out-of-time tests short.
inline const char* kTestGivers = R"({
  "version": 1,
  "givers": [
    {"class": "MOfficersDealer", "position": [30, 0, 0], "jobs": [
      {"name": "JobA", "statements": ["first", "second", "third"], "objective": "REACH IT", "reward": 500,
       "minutes": 3, "seconds": 0, "delay": 3, "start": [40, 0, 40], "marker": [100, 0, 0],
       "cameraPath": [[0, 10, 0], [50, 10, 0]]},
      {"name": "JobB", "statements": ["only"], "objective": "AGAIN", "reward": 700, "minutes": 0, "seconds": 20,
       "start": [40, 0, 40], "marker": [0, 0, 100]}]},
    {"class": "CheckPointDealer", "position": [-30, 0, 0], "jobs": [
      {"name": "JobC", "statements": ["race"], "objective": "GO", "start": [0, 0, 0], "marker": [0, 0, -50]}]},
    {"class": "VIPGuardingDealer", "position": [0, 0, 60], "jobs": [
      {"name": "JobV", "statements": ["guard"], "objective": "GUARD", "start": [0, 0, 0], "marker": [0, 0, 70]}]},
    {"class": "ZeroDealer", "position": [0, 0, -60], "jobs": [
      {"name": "JobZ", "statements": ["gun"], "objective": "SHOOT", "start": [0, 0, 0], "marker": [0, 0, -70]}]}
  ]
})";

class MissionTest : public HubTest {
 protected:
  void BuildCity(const char* givers = kTestGivers) {
    std::string error;
    ASSERT_TRUE(MissionContent::Parse(nlohmann::json::parse(givers), "test", Game().jobKinds(), content, error)) << error;
    MGameManager::Instance().playerName = "ArmedOfficer";
    {
      pd::Engine::BuildScope scope(engine());
      Make("Ads")->AddComponent<pd::AdManager>();
      BuildHub();
    }
    engine().RegisterPrefab("GoalMarker", BuildGoalMarker);
    BuildMissionFrame(engine(), *hub, &content, nullptr);
    hub->EnableDealer();
    RunFrames(1);
  }
  template <class G>
  G* Giver() {
    return engine().FindObjectOfType<G>(true);
  }
  pd::GameObject* Job(const char* name) { return engine().Find(name); }
  std::string Statement() { return hub->dialogText->text; }

  // Handed to the mission frame by address, so it lives in the fixture and not on BuildCity's
  // stack.
  MissionContent content;
};

}  // namespace game::testing
