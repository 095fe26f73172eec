#pragma once
// The game state that lives for the whole run: values carried from one scene to the next and the
// few counters a running mission shares between its parts. Made on the first call of Instance();
// never saved. It belongs to the engine run, so a new Engine starts with a fresh one.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassWide.h"

namespace game {

class MGameManager {
 public:
  static inline pd::ClassWide<std::shared_ptr<MGameManager>> instance;
  static MGameManager& Instance();

  std::string youtubeLink = "https://www.youtube.com/@PoliceDutyGame";
  int stuntCapturePointCount = 0;
  int totalPointsToCapture = 0;
  int reward = 1000;
  std::string playerName = "PoliceOfficerFive";
  bool isInMission = false;
  int radioTimer = 0;
  int maxRadioWait = 20;
  bool isInCall = false;
  float volume = 1.f;
  int speedReward = 50;
  int checkPointSpeed = 100;
  int TotalGangsterToKill = 0;
  int GangsterKilledCount = 0;
  std::vector<std::string> remainingDealers;
  std::string MissionType;
  int adTime = 0;
  int maxAdTime = 110;
  int adCase = 0;
  float myXP = 0.f;
  float myXPAnim = 0.f;
  float gainXP = 0.f;
  float gainXPAnim = 0.f;
  int CurrentRank = 0;

  // Clears the per-mission counters; reward, character, volume, XP and timers keep their values.
  void ResetAllValues();
};

}  // namespace game
