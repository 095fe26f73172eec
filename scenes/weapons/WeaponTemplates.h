#pragma once
// The weapons' templates: the pooled rocket, its muzzle flash and hit blast, the fireball's
// explosion, the grenade drone and its grenade, the blast orb and the drone that launches it; and
// what the officer carries for the rocket launcher and the sniper rifle.
namespace game {
class GameRegistry;

inline constexpr const char* kRocketTemplate = "RedRocket";
inline constexpr const char* kRocketMuzzleTemplate = "RedRocketMuzzle";
inline constexpr const char* kRocketHitTemplate = "RedRocketHit";
inline constexpr const char* kExplosionTemplate = "RocketExplosion";
inline constexpr const char* kGrenadeTemplate = "DroneGrenade";
inline constexpr const char* kGrenadeDroneTemplate = "GrenadeDrone";
inline constexpr const char* kOrbDroneTemplate = "OrbDrone";
inline constexpr const char* kBlastOrbTemplate = "BlastOrb";
inline constexpr const char* kOfficerTemplate = "PoliceOfficerFive";  // every officer is made from it

void RegisterWeaponTemplates(GameRegistry& r);
}  // namespace game
