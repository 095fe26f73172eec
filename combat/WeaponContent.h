#pragma once
// The game's weapons (content/weapons/weapons.json): for each, by name, who carries it, gun or
// melee, the damage of a bullet or blow, the seconds between shots, the magazine, the reload time,
// the range and the enemies' aim spread. The officer's item sets, the gunmen and the shop all read
// it. Checked when loaded; a bad entry is named, e.g.
// "content/weapons/weapons.json: weapons[3].magazine: must be a whole number from 1 to 1000".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct WeaponDef {
  enum class Holder { Officer, Enemy };
  enum class Kind { Gun, Melee };
  std::string name;
  Holder holder = Holder::Enemy;
  Kind kind = Kind::Gun;
  float damage = 3.f;
  float fireRate = 1.f;  // seconds between two shots or blows
  int magazine = 10;     // 0 for melee
  float reloadTime = 2.f;
  float range = 100.f;
  float spread = 0.f;
  float force = 2.f;
  // What a shot of the officer's gun is: "bullet" (a ray, the default) or "rocket" (a pooled rocket).
  std::string projectile = "bullet";
  bool scope = false;  // a sniper's scope: the on-foot camera narrows while it is in hand
};

struct WeaponContent {
  static constexpr const char* kFile = "weapons/weapons.json";

  std::vector<WeaponDef> weapons;

  // Keeps every good entry; each problem goes to `errors`, named after `where`.
  static bool Parse(const nlohmann::json& doc, std::string_view where, WeaponContent& out,
                    std::vector<std::string>& errors);
  // content/weapons/weapons.json, read once per run; its problems are reported as content errors.
  static const WeaponContent& Default();

  const WeaponDef* Find(std::string_view name) const;
  // `name`, or a plain gun of the enemies' defaults when there is no such weapon.
  const WeaponDef& Get(std::string_view name) const;
};

}  // namespace game
