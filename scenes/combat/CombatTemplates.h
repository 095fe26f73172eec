#pragma once
// The fighters of the city as templates: the patrolling gunman, the gang member who watches and
// then fights, the rooftop rifleman and the armed passer-by. Each is a figure with a gun, a muzzle
// flash and a tracer, health, and the body that falls when it dies; its gun's values come from
// content/weapons/weapons.json. The traffic's walkers get what makes them fight on their own figure.
#include <string>
#include <vector>

namespace game {

class GameRegistry;

namespace combat {
inline constexpr const char* kGunmanTemplate = "GangGunman";
inline constexpr const char* kGangMemberTemplate = "GangMember";
inline constexpr const char* kRiflemanTemplate = "GangRifleman";
inline constexpr const char* kArmedCivilianTemplate = "ArmedCivilian";
inline constexpr const char* kGangBossTemplate = "GangBoss";
inline constexpr const char* kCarDriverTemplate = "CarDriver";
inline constexpr const char* kPlaneTemplate = "RedBaronPlane";

void RegisterCombatTemplates(GameRegistry& r);
// The traffic's walkers (by template) fight back or run when struck; `runChance` of a strike
// sends one running.
// The drivers of the traffic's cars (by template) get out and fight or run when the officer takes
// the car over.
void ArmTrafficDrivers(GameRegistry& r, const std::vector<std::string>& carTemplates);
void ArmTrafficWalkers(GameRegistry& r, const std::vector<std::string>& walkerTemplates, float runChance);
}  // namespace combat

}  // namespace game
