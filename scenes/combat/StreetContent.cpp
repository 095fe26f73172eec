/*
 * Reads the street fighters and the walkers' run chance from JSON, checking each value on the way.
 * Problems gather in one reader; a fighter is kept only if his entry added none, so one bad entry
 * doesn't cost the others. At the end the errors are appended to the caller's list and the result
 * tells whether the reading went well.
 */
#include "scenes/combat/StreetContent.h"

#include "platform/content/ContentReader.h"
#include "scenes/combat/CombatTemplates.h"

namespace game {

bool StreetContent::Parse(const nlohmann::json& doc, std::string_view where, StreetContent& out,
                          std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  constexpr double kM = pd::ContentReader::kMaxMetres;
  if (const nlohmann::json* list = r.List(doc, "fighters", "")) {
    for (size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& f = (*list)[i];
      const std::string entry = pd::ContentReader::Index("fighters", i);
      // Remembered so that the push below can tell this entry's errors from those of earlier ones.
      const size_t before = r.errors().size();
      Fighter s;
      if (r.Text(f, "template", entry, s.fighter, true, true) && s.fighter != combat::kGangMemberTemplate &&
          s.fighter != combat::kGunmanTemplate && s.fighter != combat::kRiflemanTemplate &&
          s.fighter != combat::kArmedCivilianTemplate)
        r.Fail(pd::ContentReader::Join(entry, "template"), "\"" + s.fighter + "\" is not a fighter's template");
      if (const nlohmann::json* at = r.Find(f, "at", entry, true))
        r.Vector3(*at, pd::ContentReader::Join(entry, "at"), -kM, kM, s.at);
      r.Number(f, "yaw", entry, -360, 360, s.yaw, false);
      if (const nlohmann::json* route = r.List(f, "route", entry, false))
        for (size_t k = 0; k < route->size(); ++k) {
          pd::Vector3 p;
          if (r.Vector3((*route)[k], pd::ContentReader::Index(pd::ContentReader::Join(entry, "route"), k), -kM, kM, p))
            s.route.push_back(p);
        }
      if (r.errors().size() == before) out.fighters.push_back(std::move(s));
    }
  }
  // Optional: without the key the 0.35 set in the struct remains.
  r.Number(doc, "walkerRunChance", "", 0, 1, out.walkerRunChance, false);
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
