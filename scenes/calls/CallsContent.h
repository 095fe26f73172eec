#pragma once
// content/calls/calls.json: the police radio (its chatter clips and the story missions accepting a
// call starts, in order) and the call quests of the quest dialog, each with its text, reward, the
// place to go, its waves (enemy templates, count, spawn points with a heading) and, for the car
// chase, the suspect's route or, for the goat quest, the pen; a quest may have a patrol route for its
// gang members. Quest 3 is the car chase: the game
// ties the chase's objective to that index.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"

namespace game {

struct CallsContent {
  static constexpr const char* kFile = "calls/calls.json";
  static constexpr const char* kSuspectTemplate = "AsyncSuspectCar";
  static constexpr const char* kGoatTemplate = "GoatAi";
  static constexpr int kChaseIndex = 3;

  struct SpawnPoint {
    pd::Vector3 at;
    float yaw = 0.f;
  };
  struct Wave {
    std::vector<std::string> enemies;
    int amount = 0;
    std::vector<SpawnPoint> spawnPoints;
  };
  struct Quest {
    std::string name;
    std::string text;
    int reward = 1500;
    pd::Vector3 gotoLocation;
    float triggerRange = 50.f;
    std::vector<Wave> waves;
    std::vector<pd::Vector3> suspectRoute;  // the car chase
    std::vector<pd::Vector3> patrol;        // the route its gang members walk, if it has one
    bool hasPen = false;                    // the goat quest's goal
    pd::Vector3 pen, penSize{8.f, 3.f, 8.f};
  };

  std::vector<pd::ClipRef> radioClips;
  std::vector<std::string> storyMissions;  // job object names, in the order of "M_Num"
  float questCalledAfter = 30.f;
  std::vector<Quest> quests;

  static bool Parse(const nlohmann::json& doc, std::string_view where, CallsContent& out,
                    std::vector<std::string>& errors);
};

}  // namespace game
