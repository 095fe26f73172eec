#pragma once
// The physics layers and tags the game's objects and content share. Layers go by number; the game
// names its own to the engine (ApplyLayerNames) so masks can be built by name. Tags are compared as
// exact strings.
#include <string_view>

namespace game {

enum class Layer : int {
  Default = 0,
  Water = 4,
  ParkedCar = 10,  // a car given back to traffic, or parked
  PlayerCar = 11,  // the car the player drives
  PoliceAI = 16,   // a police car under AI control
  // The spawn points of the player's vehicles, one layer per spawner.
  CarSpawnPoint = 20,
  HeliSpawnPoint = 21,
  BoatSpawnPoint = 22,
  PlaneSpawnPoint = 23,
  JetPackSpawnPoint = 24,
};

constexpr int LayerNumber(Layer layer) { return static_cast<int>(layer); }

struct LayerName {
  Layer layer;
  std::string_view name;
};
// The game's own layers (the engine names Default and Water itself).
inline constexpr LayerName kGameLayers[] = {
    {Layer::ParkedCar, "ParkedCar"},
    {Layer::PlayerCar, "PlayerCar"},
    {Layer::PoliceAI, "PoliceAI"},
    {Layer::CarSpawnPoint, "CarSpawnPoint"},
    {Layer::HeliSpawnPoint, "HeliSpawnPoint"},
    {Layer::BoatSpawnPoint, "BoatSpawnPoint"},
    {Layer::PlaneSpawnPoint, "PlaneSpawnPoint"},
    {Layer::JetPackSpawnPoint, "JetPackSpawnPoint"},
};
// Names the game's layers for the engine run that is current; a new engine starts without them.
void ApplyLayerNames();

namespace tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view PolicePlayer = "PolicePlayer";
inline constexpr std::string_view CarPlayer = "CarPlayer";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Pedestrain = "Pedestrain";
inline constexpr std::string_view FemalePedestrain = "FemalePedestrain";
inline constexpr std::string_view TrafficCar = "TrafficCar";
inline constexpr std::string_view TDriverMale = "TDriverMale";
inline constexpr std::string_view VIP = "VIP";
inline constexpr std::string_view GoldContainer = "GoldContainer";
inline constexpr std::string_view CheckPoint = "CheckPoint";
inline constexpr std::string_view HealthPickup = "HealthPickup";
inline constexpr std::string_view RocketPickup = "RocketPickup";
inline constexpr std::string_view StreetLight = "StreetLight";
inline constexpr std::string_view Hydrant = "Hydrant";
inline constexpr std::string_view Probs = "Probs";
inline constexpr std::string_view Soccer = "Soccer";
inline constexpr std::string_view TrainStopper = "TrainStopper";
inline constexpr std::string_view Async = "async";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view MainCanvas = "MainCanvas";
inline constexpr std::string_view TrashBlue = "TrashBlue";
inline constexpr std::string_view TrashGreen = "TrashGreen";
inline constexpr std::string_view TrashRed = "TrashRed";
inline constexpr std::string_view TrashYellow = "TrashYellow";

// Every tag the game's content may use.
inline constexpr std::string_view kAll[] = {
    Player,       PolicePlayer, CarPlayer,  Enemy,      Pedestrain,   FemalePedestrain, TrafficCar,
    TDriverMale,  VIP,          GoldContainer, CheckPoint, HealthPickup, RocketPickup,  StreetLight,
    Hydrant,      Probs,        Soccer,     TrainStopper, Async,      MainCamera,       MainCanvas,
    TrashBlue,    TrashGreen,   TrashRed,   TrashYellow};
}  // namespace tags

}  // namespace game
