/*
 * Turns the parsed pedestrian JSON into skins, walker entries and a corpse time. One ContentReader
 * collects the problems of the whole document, and Parse hands them to the caller together at the
 * end.
 */
#include "pedestrians/PedestrianContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace game {

namespace {
void ReadSkins(pd::ContentReader& r, const nlohmann::json& doc, const char* key, std::vector<WalkerSkin>& out) {
  auto skin = [&](const nlohmann::json& e, const std::string& at) {
    WalkerSkin s;
    bool ok = r.Colour(e, "torso", at, s.torso);
    // The read stands before `&& ok`, so a bad torso does not short-circuit the later colours and
    // their mistakes are reported too.
    ok = r.Colour(e, "legs", at, s.legs) && ok;
    ok = r.Colour(e, "head", at, s.head) && ok;
    if (ok) out.push_back(s);
  };
  if (r.Each(doc, key, "", skin) && out.empty()) r.Fail(key, "needs at least one skin");
}
}  // namespace

bool PedestrianContent::Parse(const nlohmann::json& doc, std::string_view where, PedestrianContent& out,
                              std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  ReadSkins(r, doc, "maleSkins", out.maleSkins);
  ReadSkins(r, doc, "femaleSkins", out.femaleSkins);
  r.Each(doc, "walkers", "", [&](const nlohmann::json& e, const std::string& at) {
    PedestrianWalker w;
    bool ok = r.Text(e, "template", at, w.templateName, true, true);
    ok = r.Bool(e, "male", at, w.male) && ok;
    ok = r.Text(e, "corpse", at, w.corpse, true, true) && ok;
    if (ok) out.walkers.push_back(std::move(w));
  });
  r.Number(doc, "corpseSeconds", "", 1, 600, out.corpseSeconds, false);
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  // On false, `out` may already hold the entries that did read well, so callers must go by the
  // result.
  return r.ok();
}

}  // namespace game
