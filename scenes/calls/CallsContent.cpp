/*
 * Turns the calls content file into radio clips, a call delay and a list of quests. Parse walks
 * the document from the top, handing waves to ReadWave and point lists to Points, and all of them
 * note problems in one ContentReader. Once a quest's fields are read, it checks the rules that
 * span several fields, such as a chase needing a route. A quest with problems is still added, so
 * quest positions match the file.
 */
#include "scenes/calls/CallsContent.h"

#include "platform/content/ContentReader.h"
#include "scenes/CoreContent.h"
#include "scenes/combat/CombatTemplates.h"

namespace game {

namespace {

using pd::ContentReader;
using json = nlohmann::json;
// The limit for every coordinate of the points read here, applied in both directions.
constexpr double kM = ContentReader::kMaxMetres;

// Names must match exactly. A new enemy template has to be added here too, or each wave that uses
// it is reported.
bool KnownEnemy(const std::string& t) {
  return t == combat::kGunmanTemplate || t == combat::kGangMemberTemplate || t == combat::kRiflemanTemplate ||
         t == CallsContent::kSuspectTemplate || t == CallsContent::kGoatTemplate;
}

// The list is optional. A refused point is dropped and the rest keep their order, so three entries
// with one bad give a route of two.
void Points(ContentReader& r, const json& obj, const char* key, const std::string& entry, std::vector<pd::Vector3>& out) {
  r.Each(obj, key, entry, [&](const json& v, const std::string& at) {
    pd::Vector3 p;
    if (r.Vector3(v, at, -kM, kM, p)) out.push_back(p);
  }, false);
}

void ReadWave(ContentReader& r, const json& w, const std::string& entry, CallsContent::Wave& wave) {
  if (r.Texts(w, "enemies", entry, wave.enemies)) {
    if (wave.enemies.empty()) r.Fail(ContentReader::Join(entry, "enemies"), "names no enemy template");
    // An unknown name is reported but stays in the wave's list.
    for (const std::string& t : wave.enemies)
      if (!KnownEnemy(t)) r.Fail(ContentReader::Join(entry, "enemies"), "\"" + t + "\" is not an enemy template");
  }
  r.Int(w, "amount", entry, 0, 64, wave.amount);
  // A spawn point is four numbers, the first three its position: [10, 0, 5, 90] is stored as (10,
  // 0, 5) with 90 beside it.
  auto point = [&](const json& p, const std::string& at) {
    float v[4] = {0, 0, 0, 0};
    if (r.Vector(p, at, 4, -kM, kM, v)) wave.spawnPoints.push_back({{v[0], v[1], v[2]}, v[3]});
  };
  // Must follow the reading of `amount`. Only accepted points count: with an amount of 3 and three
  // points listed, one of them bad, 2 < 3 is reported as well. Spare points are fine.
  if (r.Each(w, "spawnPoints", entry, point) && static_cast<int>(wave.spawnPoints.size()) < wave.amount)
    r.Fail(ContentReader::Join(entry, "spawnPoints"), "has fewer points than the wave's amount of enemies");
}

}  // namespace

bool CallsContent::Parse(const json& doc, std::string_view where, CallsContent& out, std::vector<std::string>& errors) {
  ContentReader r{std::string(where)};
  if (const json* radio = r.Object(doc, "radio", "")) {
    if (const json* clips = r.List(*radio, "clips", "radio")) out.radioClips = content::ReadClips(r, *clips, "radio.clips");
    r.Texts(*radio, "storyMissions", "radio", out.storyMissions);
  }
  r.Number(doc, "questCalledAfter", "", 1, 3600, out.questCalledAfter);
  if (const json* list = r.List(doc, "quests", "")) {
    for (size_t i = 0; i < list->size(); ++i) {
      const json& q = (*list)[i];
      const std::string entry = ContentReader::Index("quests", i);
      Quest quest;
      r.Text(q, "name", entry, quest.name, true, true);
      r.Text(q, "text", entry, quest.text, true, true);
      r.Int(q, "reward", entry, 0, 1000000, quest.reward, false);
      r.Position(q, "goto", entry, quest.gotoLocation);
      r.Number(q, "triggerRange", entry, 1, 1000, quest.triggerRange, false);
      auto wave = [&](const json& v, const std::string& at) {
        // A fresh Wave for each entry, so nothing carries over from the one before.
        Wave w;
        ReadWave(r, v, at, w);
        quest.waves.push_back(std::move(w));
      };
      if (const json* waves = r.Each(q, "waves", entry, wave); waves && waves->empty())
        r.Fail(ContentReader::Join(entry, "waves"), "has no wave");
      Points(r, q, "suspectRoute", entry, quest.suspectRoute);
      Points(r, q, "patrol", entry, quest.patrol);
      // The pen is optional, and its size is looked at only when a pen is given. hasPen becomes
      // true only if the position was accepted, so a malformed pen also fails the goat check
      // below.
      if (r.Find(q, "pen", entry, false)) {
        quest.hasPen = r.Position(q, "pen", entry, quest.pen);
        if (const json* size = r.Find(q, "penSize", entry, false))
          r.Vector3(*size, ContentReader::Join(entry, "penSize"), 0.5, 100, quest.penSize);
      }
      // One matching enemy in any wave is enough to set a flag, and `|=` keeps it set through the
      // later names.
      bool chase = false, goat = false;
      for (const Wave& w : quest.waves)
        for (const std::string& t : w.enemies) {
          chase |= t == kSuspectTemplate;
          goat |= t == kGoatTemplate;
        }
      // `i` counts from zero, so "quest 3" is the fourth entry. Other quests may use the suspect
      // car too, and the route rule below then applies to them as well.
      if (static_cast<int>(i) == kChaseIndex && !chase)
        r.Fail(entry, "quest 3 is the car chase: its wave must be the suspect car \"AsyncSuspectCar\"");
      if (chase && quest.suspectRoute.size() < 2) r.Fail(entry, "the car chase needs a suspectRoute of two points or more");
      if (goat && !quest.hasPen) r.Fail(entry, "the goat quest needs its pen");
      out.quests.push_back(std::move(quest));
    }
    // Checked only when the list was found. Three quests have indices 0 to 2, so the chase at
    // index 3 would be absent.
    if (out.quests.size() <= static_cast<size_t>(kChaseIndex)) r.Fail("quests", "needs four quests or more (quest 3 is the car chase)");
  }
  // Appended, so errors the caller already holds are kept. `out` stays filled with what was
  // accepted even when the result is false.
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
