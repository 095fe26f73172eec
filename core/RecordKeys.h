#pragma once
// Every key of the saved player record, with the value a missing key stands for. Keys built from a
// giver prefix or an item name have helpers below. Values read from the record that index an array
// of the scene are outside input: ReadIndex checks them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game::keys {

// --- progress and money -------------------------------------------------------------------------
inline constexpr std::string_view coins = "coins";
inline constexpr int coinsDefault = 1000;  // written by the money display on its first read
inline constexpr std::string_view myXP = "myXP";
inline constexpr float myXPDefault = 0.f;
inline constexpr std::string_view ActiveRank = "ActiveRank";
inline constexpr std::string_view TotalMissionDone = "TotalMissionDone";
inline constexpr std::string_view M_Num = "M_Num";
inline constexpr std::string_view quest = "quest";

// --- mission givers -------------------------------------------------------------------------------
inline constexpr std::array<std::string_view, 8> giverPrefixes = {
    "MOfficersDealer", "CheckPointDealer", "MCarStollenDealer", "MCarStuntsDealer",
    "BustedDealer",    "VIPDealer",        "ZeroDealer",        "DockDealer"};
inline constexpr std::string_view missionSuffix = "Mission";
inline constexpr std::string_view totalSuffix = "Total";
// Raised when a mission completes while no giver is active (radio-call quests).
inline constexpr std::string_view Mission = "Mission";
inline std::string GiverMission(std::string_view prefix) { return std::string(prefix) + std::string(missionSuffix); }
inline std::string GiverTotal(std::string_view prefix) { return std::string(prefix) + std::string(totalSuffix); }

// --- first-run and story flags (presence is the flag) --------------------------------------------
inline constexpr std::string_view IntroSim = "IntroSim";
inline constexpr int IntroSimValue = 6676;
inline constexpr std::string_view ZirodaIntro = "ZirodaIntro";
inline constexpr int ZirodaIntroValue = 1;
inline constexpr std::string_view IntroMission = "IntroMission";
inline constexpr int IntroMissionValue = 1;
inline constexpr std::string_view FirstPoliceCall = "FirstPoliceCall";
inline constexpr int FirstPoliceCallValue = 6676;
inline constexpr std::string_view PoliceStation = "PoliceStation";
inline constexpr int PoliceStationValue = 123;
inline constexpr std::string_view SpawnPoint = "SpawnPoint";

// --- selections and unlocks -------------------------------------------------------------------------
inline constexpr std::string_view LastSelected = "LastSelected";
inline constexpr std::string_view SelectedWeapon = "SelectedWeapon";
inline constexpr std::string_view PolicePlayerCar = "PolicePlayerCar";
inline constexpr std::string_view PunchUnlocked = "PunchUnlocked";
inline constexpr int PunchUnlockedValue = 1;
inline constexpr int noRankUnlock = -1;   // N + "Rank": only ads unlock it
inline constexpr int unlockedByRank = -2; // N + "Rank": the rank has unlocked it
inline constexpr int dealerCarUnlockedValue = 1122;
inline std::string ItemTotal(std::string_view item) { return std::string(item) + "Total"; }
inline std::string ItemRank(std::string_view item) { return std::string(item) + "Rank"; }
inline std::string ItemPrice(std::string_view item) { return std::string(item) + "Price"; }
inline std::string ItemAd(std::string_view item) { return std::string(item) + "Ad"; }
inline std::string ItemUnlocked(std::string_view item) { return std::string(item) + "Unlocked"; }
inline constexpr int ItemUnlockedValue = 1;

// --- settings ---------------------------------------------------------------------------------------
inline constexpr std::string_view Volume = "Volume";
inline constexpr float VolumeDefault = 1.f;
inline constexpr std::string_view CameraSens = "CameraSens";
inline constexpr float CameraSensDefault = 3.5f;
inline constexpr std::string_view TrafficDenisty = "TrafficDenisty";
inline constexpr int TrafficDenistyDefault = 17;
inline constexpr std::string_view Resolution = "Resolution";
inline constexpr float ResolutionDefault = 1.f;
inline constexpr std::string_view smallPanelVolume = "volume";  // the in-game volume panel's; no reader

// --- services ---------------------------------------------------------------------------------------
inline constexpr std::string_view gameOpenCounter = "gameOpenCounter";
inline constexpr std::string_view Rating = "Rating";
inline constexpr std::string_view NetOn = "NetOn";

// Reads an integer key used as an index into an array of `count` entries. A value outside it
// (a damaged or hand-edited record, or a counter that has run past its array) is logged and gives
// nothing, so the caller skips the step or falls back to entry 0.
std::optional<int> ReadIndex(std::string_view key, size_t count, int defaultValue = 0);

}  // namespace game::keys
