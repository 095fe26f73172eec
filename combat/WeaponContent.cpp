/*
 * Reads the weapon list from JSON, checks it entry by entry and answers lookups by name. Default
 * loads the file on first use and keeps the result in loaded; Parse does the checking and adds the
 * good entries to the list that Find searches. Get builds on Find and falls back to a default
 * weapon, so its callers need no null check.
 */
#include "combat/WeaponContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentFiles.h"
#include "platform/content/ContentReader.h"
#include "platform/core/ClassWide.h"

namespace game {

namespace {
pd::ClassWide<std::shared_ptr<const WeaponContent>> loaded;

// Gives the position of the text in names, so the names must stand in the order of the enum:
// "enemy" in {"officer", "enemy"} gives 1. On failure out is untouched and the caller's starting
// value stands.
bool ReadEnum(pd::ContentReader& r, const nlohmann::json& w, const char* key, const std::string& entry,
              std::initializer_list<std::string_view> names, int& out) {
  std::string text;
  if (!r.Text(w, key, entry, text)) return false;
  int i = 0;
  for (std::string_view n : names) {
    if (text == n) {
      out = i;
      return true;
    }
    ++i;
  }
  std::string allowed;
  // Builds the list for the message, such as "gun" or "melee" with the quotes.
  for (std::string_view n : names) allowed += (allowed.empty() ? "\"" : " or \"") + std::string(n) + "\"";
  r.Fail(pd::ContentReader::Join(entry, key), "must be " + allowed);
  return false;
}
}  // namespace

bool WeaponContent::Parse(const nlohmann::json& doc, std::string_view where, WeaponContent& out,
                          std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  if (const nlohmann::json* list = r.List(doc, "weapons", "")) {
    for (size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& w = (*list)[i];
      const std::string entry = pd::ContentReader::Index("weapons", i);
      // Compared again after the fields are read: a higher count means this entry had a problem.
      // That way its problems are gathered in one pass and it alone is dropped.
      const size_t before = r.errors().size();
      WeaponDef d;
      r.Text(w, "name", entry, d.name, true, true);
      // These match the defaults of WeaponDef, Enemy and Gun.
      int holder = 1, kind = 0;
      ReadEnum(r, w, "holder", entry, {"officer", "enemy"}, holder);
      ReadEnum(r, w, "kind", entry, {"gun", "melee"}, kind);
      d.holder = static_cast<WeaponDef::Holder>(holder);
      d.kind = static_cast<WeaponDef::Kind>(kind);
      r.Number(w, "damage", entry, 0, 1000, d.damage);
      r.Number(w, "fireRate", entry, 0.01, 60, d.fireRate);
      // Depends on the kind read above: a gun needs at least one round, while a melee weapon may
      // have 0.
      r.Int(w, "magazine", entry, d.kind == WeaponDef::Kind::Gun ? 1 : 0, 1000, d.magazine);
      r.Number(w, "reloadTime", entry, 0, 60, d.reloadTime);
      r.Number(w, "range", entry, 0.1, 2000, d.range);
      r.Number(w, "spread", entry, 0, 100, d.spread);
      r.Number(w, "force", entry, 0, 1000, d.force, false);
      if (r.Text(w, "projectile", entry, d.projectile, false) && d.projectile != "bullet" && d.projectile != "rocket")
        r.Fail(pd::ContentReader::Join(entry, "projectile"), "must be \"bullet\" or \"rocket\"");
      r.Bool(w, "scope", entry, d.scope, false);
      if (r.errors().size() != before) continue;
      // The first entry of a name wins. One rejected earlier is not in out, so it does not block a
      // later good entry of the same name.
      if (out.Find(d.name)) {
        r.Fail(pd::ContentReader::Join(entry, "name"), "\"" + d.name + "\" is listed twice");
        continue;
      }
      out.weapons.push_back(std::move(d));
    }
  }
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  // False if there was a problem anywhere, even though the good entries are already in out.
  return r.ok();
}

const WeaponContent& WeaponContent::Default() {
  // The result is stored even when reading or parsing failed, so a bad file leaves an empty list
  // and is not read and reported again at each call.
  if (!loaded.get()) {
    auto c = std::make_shared<WeaponContent>();
    std::string text, error;
    if (!pd::ContentFiles::Read(kFile, text, error)) {
      pd::ContentFiles::Report(error);
    } else {
      // With exceptions turned off, malformed text gives a discarded value, which is tested below.
      nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
      std::vector<std::string> errors;
      if (doc.is_discarded())
        errors.push_back(pd::ContentFiles::Shown(kFile) + ": is not valid JSON");
      else
        Parse(doc, pd::ContentFiles::Shown(kFile), *c, errors);
      for (const std::string& e : errors) pd::ContentFiles::Report(e);
    }
    loaded = std::move(c);
  }
  return *loaded.get();
}

// The pointer leads into the weapons vector, so adding or removing entries can invalidate it.
const WeaponDef* WeaponContent::Find(std::string_view name) const {
  for (const WeaponDef& w : weapons)
    if (w.name == name) return &w;
  return nullptr;
}

const WeaponDef& WeaponContent::Get(std::string_view name) const {
  // Static, so the returned reference outlives the call.
  static const WeaponDef fallback;
  const WeaponDef* w = Find(name);
  return w ? *w : fallback;
}

}  // namespace game
