#pragma once
// content/menus/menus.json: the officers, weapons and police cars the menu offers with their
// unlock rules, the spawn points on the city map, the link addresses and the menu sounds. The
// weapons are the shop's fields of the officer's weapons (content/weapons/weapons.json), one per
// weapon and in that order, since "SelectedWeapon" indexes the officer's weapons.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/Math.h"

namespace game {

struct MenuUnlock {
  int ads = 3;          // rewarded ads that unlock the item; 0: free
  int rankIndex = -1;   // rank that unlocks it; -1: none
  std::string rank;     // the rank title of the lock text; empty shows none
};

struct MenuCharacter {
  std::string name;  // the city's character template and the record keys' prefix
  std::string title;
  MenuUnlock unlock;
  pd::Color uniform{0.12f, 0.18f, 0.45f, 1};
  pd::Color skin{0.86f, 0.68f, 0.52f, 1};
  pd::Color cap{0.05f, 0.07f, 0.2f, 1};
  float height = 1.8f;
  float build = 0.7f;  // shoulder width
};

struct MenuWeapon {
  std::string name;
  float damage = 0.5f, fireRate = 0.5f, range = 0.5f;  // bar lengths, 0..1
  int price = 0;
  MenuUnlock unlock;
};

struct MenuCar {
  std::string name;
  std::string title;
  MenuUnlock unlock;
  pd::Color color{0.95f, 0.95f, 0.97f, 1};
  float maxSpeed = 180.f;  // km/h
  float mass = 1400.f;     // kg
  float speed = 0.5f, handling = 0.5f, strength = 0.5f;  // bar lengths, 0..1
};

struct MenuSpawnPoint {
  std::string title;
  int index = 0;  // into the city's player spawn points
};

struct MenuContent {
  std::vector<MenuCharacter> characters;
  std::vector<MenuWeapon> weapons;
  std::vector<MenuCar> cars;
  std::vector<MenuSpawnPoint> spawnPoints;
  std::string moreAppsLink, privacyPolicyLink, storePageLink;
  pd::ClipRef nextClip, backClip, characterClip, gunChangeClip, rewardClip, dialogClip;

  // Keeps every good entry; each problem is noted in `errors`. The weapon list must name the
  // weapons of `weaponNames` in their order (when that list is given).
  static bool Parse(const nlohmann::json& doc, std::string_view where, MenuContent& out,
                    std::vector<std::string>& errors);
  // The weapon names of content/weapons/weapons.json.
  static std::vector<std::string> ParseWeaponNames(const nlohmann::json& doc, std::string_view where,
                                                   std::vector<std::string>& errors);
  // Both files of this build, read and checked; problems are reported as content errors.
  static MenuContent Load();
};

}  // namespace game
