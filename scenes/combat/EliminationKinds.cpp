/*
 * Turns the JSON of four job kinds into missions, each kind in two steps. Its parse fills an
 * EliminationFields and records what is wrong in the reader; its build gets those fields back as
 * const from the job's content and hangs a mission component, its points and its props under the
 * job object. Enemies and planes are handed to the mission as template names and points, while the
 * two bosses of a meeting are created during the build. The alarm, the end scene, the gun and the
 * bosses start inactive, and the mission keeps references to them.
 */
#include "scenes/combat/EliminationKinds.h"

#include <nlohmann/json.hpp>

#include "combat/CombatCasualty.h"
#include "combat/WaypointGroup.h"
#include "mission_kinds/elimination/BankHeistMission.h"
#include "mission_kinds/elimination/CutSceneJob.h"
#include "mission_kinds/elimination/EnterTrigger.h"
#include "mission_kinds/elimination/GangsterMeeting.h"
#include "mission_kinds/elimination/GangsterRunOnly.h"
#include "mission_kinds/elimination/HeistEndCutScene.h"
#include "mission_kinds/elimination/OKMission.h"
#include "mission_kinds/elimination/ZeroMissionOne.h"
#include "missions/MissionContent.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/combat/CombatTemplates.h"

namespace game::combat {

namespace {

using nlohmann::json;
using pd::ContentReader;
using pd::GameObject;
using pd::Ref;
using pd::Vector3;

// Limit for points and waypoints, applied as -kM to kM on every coordinate; the trigger's size has
// a range of its own.
constexpr double kM = ContentReader::kMaxMetres;

struct EnemySpec {
  std::string templ;
  Vector3 at;
  float yaw = 0.f;
  std::vector<Vector3> route;
};
struct BossSpec {
  Vector3 at, runTo;
  float yaw = 0.f;
};
struct PlaneSpec {
  Vector3 from, to;
};

// One struct serves all four kinds, and each parser fills just the part it needs. The initial
// values count: an optional key that is absent leaves them standing, so a squad without "toKill"
// asks for 3 deaths and a heist without "endSeconds" uses 2 seconds.
struct EliminationFields : JobFields {
  std::vector<EnemySpec> enemies;
  bool squad = true;
  int toKill = 3;
  Vector3 alarm;
  float endSeconds = 2.f;
  std::vector<BossSpec> bosses;
  Vector3 triggerAt, triggerSize{12, 4, 12};
  Vector3 gun, target;
  std::vector<PlaneSpec> planes;
};

// The boss, car driver and plane templates exist too but are refused here, so an entry naming one
// as an enemy fails at parse. A new fighter template has to be added to this test before content
// can use it.
bool KnownEnemy(const std::string& t) {
  return t == kGunmanTemplate || t == kGangMemberTemplate || t == kRiflemanTemplate || t == kArmedCivilianTemplate;
}

// Reads a required point. If the key is missing, `out` keeps the value it had.
void ReadPoint(ContentReader& r, const json& obj, const char* key, const std::string& where, Vector3& out) {
  if (const json* v = r.Find(obj, key, where, true)) r.Vector3(*v, ContentReader::Join(where, key), -kM, kM, out);
}

// Appends one EnemySpec per list entry, even for an entry that failed a check, so that index i in
// `enemies` is still entry i of the JSON. The heist's template check depends on this when it names
// the entry at fault.
void ReadEnemies(ContentReader& r, const json& entry, const std::string& where, EliminationFields& f) {
  const json* list = r.List(entry, "enemies", where);
  if (!list) return;
  if (list->empty()) r.Fail(ContentReader::Join(where, "enemies"), "must list at least one enemy");
  for (size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    const std::string at = ContentReader::Index(ContentReader::Join(where, "enemies"), i);
    EnemySpec s;
    // The name is looked up only if the text itself was read, so a missing template is not
    // reported a second time as an unknown one.
    if (r.Text(e, "template", at, s.templ, true, true) && !KnownEnemy(s.templ))
      r.Fail(ContentReader::Join(at, "template"), "\"" + s.templ + "\" is not a fighter's template");
    ReadPoint(r, e, "at", at, s.at);
    r.Number(e, "yaw", at, -360, 360, s.yaw, false);
    // The route is optional. A waypoint that can't be read is left out while the rest of the route
    // is kept; the reader's Index path points at the bad one.
    if (const json* route = r.List(e, "route", at, false))
      for (size_t k = 0; k < route->size(); ++k) {
        Vector3 p;
        if (r.Vector3((*route)[k], ContentReader::Index(ContentReader::Join(at, "route"), k), -kM, kM, p))
          s.route.push_back(p);
      }
    f.enemies.push_back(std::move(s));
  }
}

// Creates a named marker under `parent`. Only yaw can be given; a pitch has to be set on the
// result, as the gun's barrel does.
GameObject* Point(pd::Engine& e, const std::string& name, GameObject* parent, Vector3 at, float yaw = 0.f) {
  GameObject* p = e.CreateObject(name, parent);
  p->transform().SetPositionAndRotation(at, pd::Quaternion::Euler(0, yaw, 0));
  return p;
}

// The enemies' spawn points and routes under the job.
void BuildEnemies(pd::Engine& e, GameObject& job, const EliminationFields& f, EliminationJob& out) {
  // Fills three lists that run in step: template name, spawn point and waypoint group of enemy i
  // all sit at index i, so every pass must add exactly one element to each.
  for (size_t i = 0; i < f.enemies.size(); ++i) {
    const EnemySpec& s = f.enemies[i];
    out.enemies.push_back(s.templ);
    out.spawnPoints.emplace_back(Point(e, "spawnPoint" + std::to_string(i), &job, s.at, s.yaw));
    if (s.route.empty()) {
      // An empty reference holds the place of an enemy without a route. With three enemies of whom
      // the second has none, wayPoints becomes group, empty, group; without this the third man's
      // route would slide to the second.
      out.wayPoints.emplace_back();
      continue;
    }
    GameObject* g = e.CreateObject("route" + std::to_string(i), &job);
    auto* group = g->AddComponent<WaypointGroup>();
    group->myTransform = Ref<GameObject>(g);
    for (size_t k = 0; k < s.route.size(); ++k)
      group->wayPoints.emplace_back(Point(e, "waypoint" + std::to_string(k), g, s.route[k]));
    out.wayPoints.emplace_back(group);
  }
}

// Wraps a function that fills EliminationFields as a JobKind parse. Every call makes a fresh
// struct, so jobs of the same kind share no values, and the result is returned even when errors
// were recorded: those are in the reader, not in the return value.
template <class F>
JobKind::Parse Parser(F extra) {
  return [extra](ContentReader& r, const json& entry, const std::string& where) {
    auto f = std::make_shared<EliminationFields>();
    extra(r, entry, where, *f);
    return std::shared_ptr<const JobFields>(std::move(f));
  };
}

// Must run after ReadEnemies, because the count is checked against the list. The check covers the
// default as well: two enemies and no "toKill" leave 3 standing, 3 > 2, and the entry fails. An
// empty list is skipped here, since it has already been dealt with by ReadEnemies.
void ReadKills(ContentReader& r, const json& entry, const std::string& where, EliminationFields& f) {
  r.Int(entry, "toKill", where, 1, 100, f.toKill, false);
  if (f.toKill > static_cast<int>(f.enemies.size()) && !f.enemies.empty())
    r.Fail(ContentReader::Join(where, "toKill"), "asks for more kills than there are enemies");
}

// Flashing red and blue lights: the alarm over the bank while the heist's opening runs.
GameObject* BuildAlarm(pd::Engine& e, GameObject& job, Vector3 at) {
  GameObject* alarm = Point(e, "cutSceneObj", &job, at);
  for (int i = 0; i < 2; ++i) {
    GameObject* lamp = Point(e, i ? "blueLight" : "redLight", alarm, {i ? 1.2f : -1.2f, 6.f, 0});
    auto* s = lamp->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Sphere, Vector3{1.2f, 1.2f, 1.2f},
                                                    i ? pd::Color{0.2f, 0.4f, 1.f, 1} : pd::Color{1.f, 0.15f, 0.1f, 1});
    s->emissive = true;
    s->castShadows = false;
  }
  // Dark from the start; the mission gets hold of it through cutSceneObj.
  alarm->SetActive(false);
  return alarm;
}

// The opening of a job that starts with a cut-scene: the alarm's lights at `at`, the job's voice
// and a clip for each statement ("PREFIX_statement_N").
void BuildOpening(pd::Engine& e, GameObject& job, const JobContent& content, Vector3 at, const std::string& prefix,
                  CutSceneJob& m) {
  // The job object itself carries the audio source. Clips are numbered from 0 in the order of the
  // statements, so a heist with two statements gets "heist_statement_0" and "heist_statement_1",
  // both made with the content's delay. The names must keep to this pattern to match.
  m.cutSceneObj = Ref<GameObject>(BuildAlarm(e, job, at));
  m.audioSource = Ref<pd::AudioSource>(job.AddComponent<pd::AudioSource>());
  for (size_t i = 0; i < content.statements.size(); ++i)
    m.clips.push_back(pd::MakeClip(prefix + "_statement_" + std::to_string(i), content.delay));
}

// A squad to eliminate: its enemies, whether it is a gang squad, and how many deaths end it.
void ReadSquad(ContentReader& r, const json& entry, const std::string& where, EliminationFields& f) {
  ReadEnemies(r, entry, where, f);
  r.Bool(entry, "squad", where, f.squad, false);
  ReadKills(r, entry, where, f);
}

// Takes the base EliminationJob, so the gang squad and the heist share it although their mission
// components differ.
void BuildSquad(pd::Engine& e, GameObject& job, const EliminationFields& f, EliminationJob& m) {
  m.isGangsterSquad = f.squad;
  m.gansterToKill = f.toKill;
  BuildEnemies(e, job, f, m);
}

}  // namespace

// The plainest of the kinds, and the pattern for the others: parse and build meet only in
// EliminationFields. If the content holds no such fields, build returns nullptr before it has
// added anything to the job.
JobKind GangSquadKind() {
  JobKind kind;
  kind.name = "gangSquad";
  kind.defaults.objective = "ELIMINATE TARGET";
  kind.parse = Parser(ReadSquad);
  kind.build = [](pd::Engine& e, GameObject& job, const JobContent& content) -> MissionFrame* {
    const auto* f = content.FieldsAs<EliminationFields>();
    if (!f) return nullptr;
    auto* m = job.AddComponent<OKMission>();
    BuildSquad(e, job, *f, *m);
    return m;
  };
  return kind;
}

// A gang squad with an opening and an ending. ReadSquad goes first because the template check
// walks the enemies it has read; that check is narrower than KnownEnemy, so a "GangGunman" passes
// the first and fails here.
JobKind BankHeistKind() {
  JobKind kind;
  kind.name = "bankHeist";
  kind.defaults.objective = "ELIMINATE TARGET";
  kind.parse = Parser([](ContentReader& r, const json& entry, const std::string& where, EliminationFields& f) {
    ReadSquad(r, entry, where, f);
    ReadPoint(r, entry, "alarm", where, f.alarm);
    r.Number(entry, "endSeconds", where, 0.1, 30, f.endSeconds, false);
    for (size_t i = 0; i < f.enemies.size(); ++i)
      if (f.enemies[i].templ != kGangMemberTemplate)
        r.Fail(ContentReader::Index(ContentReader::Join(where, "enemies"), i) + ".template",
               "a robber must be a \"" + std::string(kGangMemberTemplate) + "\" (his death is what the heist counts)");
  });
  kind.build = [](pd::Engine& e, GameObject& job, const JobContent& content) -> MissionFrame* {
    const auto* f = content.FieldsAs<EliminationFields>();
    if (!f) return nullptr;
    auto* m = job.AddComponent<BankHeistMission>();
    BuildSquad(e, job, *f, *m);
    BuildOpening(e, job, content, f->alarm, "heist", *m);
    // The closing scene is an inactive object that already carries its duration, so the mission
    // needs nothing but the reference.
    GameObject* end = e.CreateObject("endCutScene", &job);
    end->AddComponent<HeistEndCutScene>()->seconds = f->endSeconds;
    end->SetActive(false);
    m->endCutScene = Ref<GameObject>(end);
    return m;
  };
  return kind;
}

// Has no "alarm" key: the opening's lights are placed at the trigger's point. Neither "squad" nor
// "toKill" is read for this kind, so the mission's own values for them stay as they are.
JobKind GangMeetingKind() {
  JobKind kind;
  kind.name = "gangMeeting";
  kind.defaults.objective = "ELIMINATE TARGET";
  kind.parse = Parser([](ContentReader& r, const json& entry, const std::string& where, EliminationFields& f) {
    ReadEnemies(r, entry, where, f);
    if (const json* list = r.List(entry, "bosses", where)) {
      if (list->size() != 2) r.Fail(ContentReader::Join(where, "bosses"), "must list the two bosses");
      // Stops at two even when the list is longer, so `bosses` never holds more than a pair. A
      // shorter list leaves fewer, and build then returns nullptr rather than index past the end.
      for (size_t i = 0; i < list->size() && i < 2; ++i) {
        const std::string at = ContentReader::Index(ContentReader::Join(where, "bosses"), i);
        BossSpec b;
        ReadPoint(r, (*list)[i], "at", at, b.at);
        ReadPoint(r, (*list)[i], "runTo", at, b.runTo);
        r.Number((*list)[i], "yaw", at, -360, 360, b.yaw, false);
        f.bosses.push_back(b);
      }
    }
    if (const json* t = r.Object(entry, "trigger", where)) {
      const std::string at = ContentReader::Join(where, "trigger");
      ReadPoint(r, *t, "at", at, f.triggerAt);
      if (const json* size = r.Find(*t, "size", at, true))
        r.Vector3(*size, ContentReader::Join(at, "size"), 0.5, 200, f.triggerSize);
    }
  });
  kind.build = [](pd::Engine& e, GameObject& job, const JobContent& content) -> MissionFrame* {
    const auto* f = content.FieldsAs<EliminationFields>();
    if (!f || f->bosses.size() != 2) return nullptr;
    auto* m = job.AddComponent<GangsterMeeting>();
    BuildEnemies(e, job, *f, *m);
    BuildOpening(e, job, content, f->triggerAt, "meeting", *m);
    GameObject* triggerObj = Point(e, "EnterTrigger", &job, f->triggerAt);
    // The box's centre is raised by half its height so that it stands on the trigger's point: a
    // height of 4 puts the centre at 2 and the box reaches from 0 to 4 above the point.
    auto* box = triggerObj->AddComponent<pd::BoxCollider>(f->triggerSize, Vector3{0, f->triggerSize.y * 0.5f, 0});
    box->isTrigger = true;
    auto* trigger = triggerObj->AddComponent<EnterTrigger>();
    trigger->boxCollider = Ref<pd::BoxCollider>(box);
    for (size_t i = 0; i < 2; ++i) {
      const BossSpec& b = f->bosses[i];
      GameObject* initial = Point(e, "bossStart" + std::to_string(i), &job, b.at, b.yaw);
      GameObject* runTo = Point(e, "bossRunPoint" + std::to_string(i), &job, b.runTo);
      // The boss starts on the same spot and with the same yaw as his bossStart marker. Both the
      // template and its GangsterRunOnly component are required, and lacking either one ends the
      // build with nullptr.
      GameObject* boss = e.Instantiate(kGangBossTemplate, b.at, pd::Quaternion::Euler(0, b.yaw, 0), &job.transform());
      if (!boss) return nullptr;
      boss->name = "gangsterBoss" + std::to_string(i);
      boss->SetActive(false);
      auto* run = boss->GetComponent<GangsterRunOnly>();
      if (!run) return nullptr;
      // The runTo marker made above is shared: the boss's own component and the trigger refer to
      // the same object, so they can't disagree on where he runs. The first boss goes into the
      // trigger's plain fields, the second into gangsterRunOnlySecond and runPointTwo.
      run->initialPos = Ref<GameObject>(initial);
      run->runPoint = Ref<GameObject>(runTo);
      (i == 0 ? trigger->gangsterRunOnly : trigger->gangsterRunOnlySecond) = Ref<GangsterRunOnly>(run);
      (i == 0 ? trigger->runPoint : trigger->runPointTwo) = Ref<GameObject>(runTo);
      m->gangsterBoss.emplace_back(boss);
    }
    return m;
  };
  return kind;
}

// Uses none of the enemy fields; the planes take their place, and no kill count is read from the
// content.
JobKind AirDefenceKind() {
  JobKind kind;
  kind.name = "airDefence";
  kind.defaults.objective = "SHOOT DOWN THE PLANES";
  kind.parse = Parser([](ContentReader& r, const json& entry, const std::string& where, EliminationFields& f) {
    ReadPoint(r, entry, "gun", where, f.gun);
    ReadPoint(r, entry, "target", where, f.target);
    if (const json* list = r.List(entry, "planes", where)) {
      // kWave is the upper limit, and the message spells the number out, so the two must be
      // changed together.
      if (list->empty() || list->size() > ZeroMissionOne::kWave)
        r.Fail(ContentReader::Join(where, "planes"), "must list one to four planes");
      for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = ContentReader::Index(ContentReader::Join(where, "planes"), i);
        PlaneSpec p;
        ReadPoint(r, (*list)[i], "from", at, p.from);
        ReadPoint(r, (*list)[i], "to", at, p.to);
        f.planes.push_back(p);
      }
    }
  });
  kind.build = [](pd::Engine& e, GameObject& job, const JobContent& content) -> MissionFrame* {
    const auto* f = content.FieldsAs<EliminationFields>();
    if (!f) return nullptr;
    auto* m = job.AddComponent<ZeroMissionOne>();
    m->redBaronPlane = kPlaneTemplate;
    GameObject* gun = Point(e, "Gun", &job, f->gun);
    // Base and barrel add their offsets to the gun's own position, though the gun is their parent.
    GameObject* base = Point(e, "base", gun, f->gun + Vector3{0, 0.5f, 0});
    base->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, Vector3{1.6f, 1.f, 1.6f},
                                          pd::Color{0.25f, 0.3f, 0.22f, 1});
    GameObject* barrel = Point(e, "barrel", gun, f->gun + Vector3{0, 1.4f, 1.f});
    // Set after Point, which can give only a yaw; this tilts the barrel by 30 degrees about its x
    // axis.
    barrel->transform().SetLocalRotation(pd::Quaternion::Euler(-30, 0, 0));
    barrel->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, Vector3{0.3f, 0.3f, 2.4f},
                                            pd::Color{0.15f, 0.17f, 0.14f, 1});
    gun->SetActive(false);
    m->Gun = Ref<GameObject>(gun);
    m->targetPoint = Ref<GameObject>(Point(e, "targetPoint", &job, f->target));
    for (size_t i = 0; i < f->planes.size(); ++i) {
      const PlaneSpec& p = f->planes[i];
      pd::Vector3 d = p.to - p.from;
      // Faces the plane along its course, measured from +z towards +x: from (0, 50, 0) to (100,
      // 50, 0) gives atan2(100, 0), or 90 degrees. Height doesn't affect it, and equal end points
      // give 0.
      const float yaw = d.sqrMagnitude() > 0 ? pd::Mathf::Rad2Deg * std::atan2(d.x, d.z) : 0.f;
      // Spawn and move points are added in pairs, so plane i flies from entry i of one list to
      // entry i of the other.
      m->waveOneSpawnPoints.emplace_back(Point(e, "waveOneSpawnPoint" + std::to_string(i), &job, p.from, yaw));
      m->waveOneMovePoints.emplace_back(Point(e, "waveOneMovePoint" + std::to_string(i), &job, p.to));
    }
    return m;
  };
  return kind;
}

}  // namespace game::combat
