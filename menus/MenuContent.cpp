/*
 * Reads the menu's JSON into MenuContent and matches its weapons to the weapon file. Parse runs
 * one lambda per list entry: a character, weapon or car without a usable, unused name is dropped,
 * while a problem in another of its fields does not drop it. Load then rebuilds the weapon list in
 * the order given by ParseWeaponNames, so shop positions match the officer's weapons. The
 * mismatches it finds are collected as text and reported at the end without stopping the load.
 */
#include "menus/MenuContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentFiles.h"
#include "platform/content/ContentReader.h"
#include "scenes/CoreContent.h"

namespace game {

namespace {
using json = nlohmann::json;

// The ranges include two special values: 0 ads, which MenuController treats as unlocked, and rank
// index -1, for no unlock by rank.
void ReadUnlock(pd::ContentReader& r, const json& e, const std::string& at, MenuUnlock& out) {
  r.Int(e, "ads", at, 0, 1000, out.ads);
  r.Int(e, "rankIndex", at, -1, 11, out.rankIndex);
  r.Text(e, "rank", at, out.rank);
}

// Names are record-key prefixes and template names: each list's names must be distinct.
template <class T>
bool Distinct(pd::ContentReader& r, const std::vector<T>& list, const std::string& at, const std::string& name) {
  // The list holds only the entries accepted so far, so the first of two equal names stays and the
  // later one is refused.
  for (const T& t : list)
    if (t.name == name) {
      r.Fail(at, "name \"" + name + "\" is already used");
      return false;
    }
  return true;
}
}  // namespace

std::vector<std::string> MenuContent::ParseWeaponNames(const json& doc, std::string_view where,
                                                       std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  std::vector<std::string> names;
  r.Each(doc, "weapons", "", [&](const json& w, const std::string& at) {
    // The holder starts as "officer", so an entry that names none counts as the officer's.
    std::string name, holder = "officer";
    r.Text(w, "holder", at, holder, false);
    // Only the officer's weapons are offered; the gangs' are not for sale.
    if (r.Text(w, "name", at, name, true, true) && holder == "officer") names.push_back(name);
  });
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return names;
}

bool MenuContent::Parse(const json& doc, std::string_view where, MenuContent& out, std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  auto characters = [&](const json& e, const std::string& at) {
    MenuCharacter c;
    // Distinct runs only on a name that was read. The results of the fields below are not tested,
    // so a bad one leaves the officer in the list.
    if (!r.Text(e, "name", at, c.name, true, true) || !Distinct(r, out.characters, at, c.name)) return;
    r.Text(e, "title", at, c.title);
    ReadUnlock(r, e, at, c.unlock);
    r.Colour(e, "uniform", at, c.uniform);
    r.Colour(e, "skin", at, c.skin);
    r.Colour(e, "cap", at, c.cap);
    r.Number(e, "height", at, 1.2, 2.4, c.height);
    r.Number(e, "build", at, 0.4, 1.2, c.build);
    out.characters.push_back(std::move(c));
  };
  // This tests the accepted entries, so a list whose entries were all refused counts as empty too.
  if (r.Each(doc, "characters", "", characters) && out.characters.empty())
    r.Fail("characters", "needs at least one officer");
  auto weapons = [&](const json& e, const std::string& at) {
    MenuWeapon w;
    if (!r.Text(e, "name", at, w.name, true, true) || !Distinct(r, out.weapons, at, w.name)) return;
    r.Number(e, "damage", at, 0, 1, w.damage);
    r.Number(e, "fireRate", at, 0, 1, w.fireRate);
    r.Number(e, "range", at, 0, 1, w.range);
    r.Int(e, "price", at, 0, 100000000, w.price);
    ReadUnlock(r, e, at, w.unlock);
    out.weapons.push_back(std::move(w));
  };
  if (r.Each(doc, "weapons", "", weapons) && out.weapons.empty()) r.Fail("weapons", "needs at least one weapon");
  auto cars = [&](const json& e, const std::string& at) {
    MenuCar c;
    if (!r.Text(e, "name", at, c.name, true, true) || !Distinct(r, out.cars, at, c.name)) return;
    r.Text(e, "title", at, c.title);
    ReadUnlock(r, e, at, c.unlock);
    r.Colour(e, "color", at, c.color);
    r.Number(e, "maxSpeed", at, 40, 400, c.maxSpeed);
    r.Number(e, "mass", at, 500, 10000, c.mass);
    r.Number(e, "speed", at, 0, 1, c.speed);
    r.Number(e, "handling", at, 0, 1, c.handling);
    r.Number(e, "strength", at, 0, 1, c.strength);
    out.cars.push_back(std::move(c));
  };
  if (r.Each(doc, "cars", "", cars) && out.cars.empty()) r.Fail("cars", "needs at least one car");
  r.Each(doc, "spawnPoints", "", [&](const json& e, const std::string& at) {
    MenuSpawnPoint s;
    // Both fields are required: a point kept without its index would fall back to 0 and stand for
    // the first spawn point. Titles are not checked for duplicates.
    if (r.Text(e, "title", at, s.title) && r.Int(e, "index", at, 0, 63, s.index)) out.spawnPoints.push_back(std::move(s));
  });
  if (const json* links = r.Object(doc, "links", "")) {
    r.Text(*links, "moreApps", "links", out.moreAppsLink, true, true);
    r.Text(*links, "privacyPolicy", "links", out.privacyPolicyLink, true, true);
    r.Text(*links, "storePage", "links", out.storePageLink, true, true);
  }
  if (const json* sounds = r.Object(doc, "sounds", "")) {
    auto clip = [&](const char* key, pd::ClipRef& to) {
      if (const json* v = r.Find(*sounds, key, "sounds", true)) to = content::ReadClip(r, *v, pd::ContentReader::Join("sounds", key));
    };
    clip("next", out.nextClip);
    clip("back", out.backClip);
    clip("character", out.characterClip);
    clip("gunChange", out.gunChangeClip);
    clip("reward", out.rewardClip);
    clip("dialog", out.dialogClip);
  }
  // The errors are added to the caller's list, and `out` keeps its accepted entries even when
  // false is returned.
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

MenuContent MenuContent::Load() {
  MenuContent out = content::Load<MenuContent>("menus/menus.json");
  std::vector<std::string> errors;
  // When the weapon file cannot be loaded, the weapons stay as menus.json lists them.
  if (auto doc = content::LoadJson("weapons/weapons.json")) {
    std::vector<std::string> names = ParseWeaponNames(*doc, pd::ContentFiles::Shown("weapons/weapons.json"), errors);
    // The shop follows the officer's weapons: an entry per weapon, in their order.
    std::vector<MenuWeapon> shop;
    // With weapons A, B and shop entries B, C the result is A, B: A gets default values and an
    // error, B its own entry, and C is reported and left out.
    for (const std::string& n : names) {
      MenuWeapon w;
      w.name = n;
      bool found = false;
      for (const MenuWeapon& s : out.weapons)
        if (s.name == n) {
          w = s;
          found = true;
        }
      if (!found) errors.push_back(pd::ContentFiles::Shown("menus/menus.json") + ": weapons: no shop entry for \"" + n + "\"");
      // A weapon without a shop entry is still added, since skipping it would shift the later ones
      // and break the match by index.
      shop.push_back(std::move(w));
    }
    for (const MenuWeapon& s : out.weapons) {
      bool known = false;
      for (const std::string& n : names) known = known || n == s.name;
      if (!known) errors.push_back(pd::ContentFiles::Shown("menus/menus.json") + ": weapons: \"" + s.name + "\" is not a weapon of weapons/weapons.json");
    }
    // An empty name list does not wipe the shop; the entries of menus.json are kept.
    if (!shop.empty()) out.weapons = std::move(shop);
  }
  for (const std::string& e : errors) pd::ContentFiles::Report(e);
  return out;
}

}  // namespace game
