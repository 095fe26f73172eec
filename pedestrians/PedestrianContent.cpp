#include "pedestrians/PedestrianContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace game {

namespace {
bool ReadColor(pd::ContentReader& r, const nlohmann::json& obj, const char* key, const std::string& entry, pd::Color& out) {
  const nlohmann::json* v = r.Find(obj, key, entry, true);
  float c[3];
  if (!v || !r.Vector(*v, pd::ContentReader::Join(entry, key), 3, 0, 1, c)) return false;
  out = {c[0], c[1], c[2], 1.f};
  return true;
}

void ReadSkins(pd::ContentReader& r, const nlohmann::json& doc, const char* key, std::vector<WalkerSkin>& out) {
  const nlohmann::json* list = r.List(doc, key, "");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string at = pd::ContentReader::Index(key, i);
    WalkerSkin s;
    bool ok = ReadColor(r, (*list)[i], "torso", at, s.torso);
    ok = ReadColor(r, (*list)[i], "legs", at, s.legs) && ok;
    ok = ReadColor(r, (*list)[i], "head", at, s.head) && ok;
    if (ok) out.push_back(s);
  }
  if (out.empty()) r.Fail(key, "needs at least one skin");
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
  return r.ok();
}

}  // namespace game
