/*
 * Reads the givers and their jobs from JSON and refuses the whole document at its first problem.
 * Default loads the game's own file once and hands it to Parse, which checks each giver and passes
 * its jobs to ParseJob; that fills the common fields and leaves the rest to the job kind's own
 * parser. One Checker is shared along this path and carries the error. On failure the output is
 * emptied, so a caller does not get half-read content.
 */
#include "missions/MissionContent.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/ContentReader.h"

namespace game {

namespace {

using nlohmann::json;

// The accepted values of a giver's "class". A class missing from this list makes Parse refuse the
// document, so a new giver has to be added here as well.
constexpr std::array<std::string_view, 9> kGiverClasses = {
    "MOfficersDealer", "CheckPointDealer", "MCarStollenDealer", "ZirodaBustingComplains", "MCarStuntsDealer",
    "VIPGuardingDealer", "ZeroDealer", "DockDealer", "DerbyDealer"};

// Keeps the first problem with the entry it was found in.
class Checker {
 public:
  explicit Checker(std::string_view file) : file_(file) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Later problems are ignored, as they may only follow from the first. A message reads like
  // "content/missions/givers.json: givers[2].jobs[0]: name is missing".
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + where + ": " + what;
  }
  // For a line that is already complete: Fail would put the file and the entry in front a second
  // time.
  void FailLine(const std::string& line) {
    if (error_.empty()) error_ = line;
  }

  // True only when out was written. False does not always mean an error: an optional key that is
  // absent also gives false, with ok() unchanged.
  bool Vec3(const json& j, const char* key, pd::Vector3& out, const std::string& where, bool required = true) {
    if (!j.contains(key)) {
      if (required) Fail(where, std::string(key) + " is missing");
      return false;
    }
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      Fail(where, std::string(key) + " must be 3 numbers");
      return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
  }
  // An empty result can mean absent, of the wrong type or really empty, so callers check ok()
  // before they judge the text.
  std::string Text(const json& j, const char* key, const std::string& where, bool required = true) {
    if (!j.contains(key)) {
      if (required) Fail(where, std::string(key) + " is missing");
      return {};
    }
    if (!j[key].is_string()) {
      Fail(where, std::string(key) + " must be a text");
      return {};
    }
    return j[key].get<std::string>();
  }
  // An optional whole number in [lo, hi].
  void Int(const json& j, const char* key, int lo, int hi, int& out, const std::string& where) {
    if (!j.contains(key)) return;
    // The type is tested before the value is read, and the value is compared as long long, so
    // 5000000000 is refused instead of being cut down to an int. Both bounds are allowed; 2.5 is
    // not a whole number and fails.
    if (!j[key].is_number_integer() || j[key].get<long long>() < lo || j[key].get<long long>() > hi) {
      Fail(where, std::string(key) + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out = j[key].get<int>();
  }
  void Float(const json& j, const char* key, float lo, float hi, float& out, const std::string& where) {
    if (!j.contains(key)) return;
    // Written as "not inside the range" so that a value that compares false with everything, a
    // NaN, would be refused too.
    if (!j[key].is_number() || !(j[key].get<float>() >= lo && j[key].get<float>() <= hi)) {
      Fail(where, std::string(key) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out = j[key].get<float>();
  }

 private:
  std::string file_;
  std::string error_;
};

// Fills one job. The order matters: the kind is settled first because it supplies the defaults,
// then the common fields are read over them, and the kind's own fields come last. Most checks do
// not stop the function, since the Checker keeps the first problem anyway; it returns early where
// going on would use something unusable.
void ParseJob(Checker& c, const JobKinds& kinds, std::string_view file, const json& j, const std::string& where,
              std::set<std::string>& names, JobContent& job) {
  if (!j.is_object()) return c.Fail(where, "must be an object");
  std::string kindName(JobKinds::kDefault);
  if (j.contains("kind")) kindName = c.Text(j, "kind", where);
  if (!c.ok()) return;
  job.kind = kinds.Find(kindName);
  if (!job.kind) return c.Fail(where, "kind \"" + kindName + "\" is not a job kind (known: " + kinds.Names() + ")");
  // Int leaves its target alone when the key is absent, so these defaults stay unless the file
  // gives its own minutes or seconds.
  job.minutes = job.kind->defaults.minutes;
  job.seconds = job.kind->defaults.seconds;
  job.name = c.Text(j, "name", where);
  if (c.ok() && job.name.empty()) c.Fail(where, "name must not be empty");
  // insert reports false for a name already in the set. The set is shared by all givers, so a job
  // name must be unique in the whole document.
  if (c.ok() && !names.insert(job.name).second) c.Fail(where, "name \"" + job.name + "\" is used twice");
  if (!j.contains("statements") || !j["statements"].is_array() || j["statements"].empty()) {
    c.Fail(where, "statements must be a list of at least one text");
  } else {
    for (const json& s : j["statements"]) {
      if (!s.is_string()) return c.Fail(where, "statements must be texts");
      job.statements.push_back(s.get<std::string>());
    }
  }
  job.objective = job.kind->defaults.objective;
  // The key is optional when the kind has a default objective. Without a default Text runs
  // regardless and reports the missing key.
  if (j.contains("objective") || job.objective.empty()) job.objective = c.Text(j, "objective", where);
  c.Int(j, "reward", 0, 1000000, job.reward, where);
  c.Int(j, "minutes", 0, 59, job.minutes, where);
  c.Int(j, "seconds", 0, 59, job.seconds, where);
  // Checked on the merged values: with kind defaults of 2 minutes and 0 seconds, a file that gives
  // only "minutes": 0 ends up at zero and is refused.
  if (c.ok() && job.minutes == 0 && job.seconds == 0) c.Fail(where, "the time limit must not be zero");
  c.Float(j, "delay", 0.5f, 30.f, job.delay, where);
  c.Vec3(j, "start", job.start, where);
  c.Float(j, "startYaw", -360.f, 360.f, job.startYaw, where);
  if (j.contains("cameraPath")) {
    const json& path = j["cameraPath"];
    if (!path.is_array() || path.size() < 2) return c.Fail(where, "cameraPath must list at least two points");
    for (size_t i = 0; i < path.size() && c.ok(); ++i) {
      pd::Vector3 p;
      // Vec3 reads by key, so the bare array is wrapped in a small object. The index goes into the
      // place named by the error, as in "cameraPath[2]: point must be 3 numbers".
      json point = {{"point", path[i]}};
      if (c.Vec3(point, "point", p, where + ".cameraPath[" + std::to_string(i) + "]")) job.cameraPath.push_back(p);
    }
  }
  // The kind's parser runs only on a job whose common fields passed; a kind without a parser has
  // no fields of its own.
  if (!c.ok() || !job.kind->parse) return;
  pd::ContentReader reader{std::string(file)};
  job.fields = job.kind->parse(reader, j, where);
  // The reader's lines already name the file and the entry.
  if (!reader.ok()) c.FailLine(reader.errors().front());
}

}  // namespace

bool MissionContent::KnownGiverClass(std::string_view className) {
  return std::find(kGiverClasses.begin(), kGiverClasses.end(), className) != kGiverClasses.end();
}

bool MissionContent::Parse(const json& doc, std::string_view where, const JobKinds& kinds, MissionContent& out,
                           std::string& error) {
  // Emptied first, so nothing from an earlier use of out mixes with this document.
  out = {};
  Checker c(where);
  if (!doc.is_object()) c.Fail("top", "must be an object");
  else if (!doc.contains("version") || doc["version"] != 1) c.Fail("version", "must be 1");
  else if (!doc.contains("givers") || !doc["givers"].is_array()) c.Fail("givers", "must be a list");
  std::set<std::string> classes, jobNames;
  if (c.ok()) {
    const json& list = doc["givers"];
    // Sized once before the loop, so the reference to each giver stays valid while its jobs are
    // filled in.
    out.givers.resize(list.size());
    for (size_t i = 0; i < list.size() && c.ok(); ++i) {
      std::string at = "givers[" + std::to_string(i) + "]";
      const json& g = list[i];
      GiverContent& giver = out.givers[i];
      if (!g.is_object()) {
        c.Fail(at, "must be an object");
        break;
      }
      giver.className = c.Text(g, "class", at);
      if (c.ok() && !KnownGiverClass(giver.className)) c.Fail(at, "class \"" + giver.className + "\" is not a giver");
      if (c.ok() && !classes.insert(giver.className).second) c.Fail(at, "class \"" + giver.className + "\" is used twice");
      giver.label = c.Text(g, "label", at, false);
      c.Vec3(g, "position", giver.position, at);
      c.Float(g, "yaw", -360.f, 360.f, giver.yaw, at);
      // The sizes are tested only when a trigger was read; an absent one keeps the giver's
      // default.
      if (c.Vec3(g, "trigger", giver.trigger, at, false) && !(giver.trigger.x > 0 && giver.trigger.y > 0 && giver.trigger.z > 0))
        c.Fail(at, "trigger must be positive");
      pd::Vector3 col;
      if (c.Vec3(g, "color", col, at, false)) {
        if (col.x < 0 || col.x > 1 || col.y < 0 || col.y > 1 || col.z < 0 || col.z > 1)
          c.Fail(at, "color must be three numbers from 0 to 1");
        giver.color = {col.x, col.y, col.z, 1.f};
      }
      if (g.contains("jobs")) {
        if (!g["jobs"].is_array()) {
          c.Fail(at, "jobs must be a list");
          break;
        }
        // An empty list passes for this giver; a single job in it is an error.
        if (giver.className == "DerbyDealer" && !g["jobs"].empty()) c.Fail(at, "the derby giver has no jobs");
        giver.jobs.resize(g["jobs"].size());
        for (size_t k = 0; k < giver.jobs.size() && c.ok(); ++k)
          ParseJob(c, kinds, where, g["jobs"][k], at + ".jobs[" + std::to_string(k) + "]", jobNames, giver.jobs[k]);
      }
    }
  }
  if (!c.ok()) {
    error = c.error();
    // Givers read before the problem are dropped as well: the content is taken whole or not at
    // all.
    out = {};
    return false;
  }
  return true;
}

// Loads on the first call and returns the same object afterwards, or null if loading failed. A
// failure is kept too: later calls do not try the file again but report the same error. Only the
// first call's kinds are used. The static owns the content, so callers must not delete it.
const MissionContent* MissionContent::Default(const JobKinds& kinds, std::string* error) {
  static std::once_flag once;
  static std::unique_ptr<MissionContent> content;
  static std::string loadError;
  std::call_once(once, [&kinds] {
    // Used in messages in place of the full path on disk, which differs between machines.
    const std::string shown = "content/missions/givers.json";
    std::ifstream in(std::string(PD_CONTENT_DIR) + "/missions/givers.json", std::ios::binary);
    if (!in) {
      loadError = shown + ": cannot be read";
      return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
      loadError = shown + ": not valid JSON";
      return;
    }
    auto c = std::make_unique<MissionContent>();
    // Content is set only after a full success, so a non-null result has passed every check in
    // Parse.
    if (Parse(doc, shown, kinds, *c, loadError)) content = std::move(c);
  });
  if (!content && error) *error = loadError;
  return content.get();
}

// The pointer leads into the givers list, so it holds only while this object lives and the list is
// unchanged. Null means the document has no such giver.
const GiverContent* MissionContent::Find(std::string_view className) const {
  for (const GiverContent& g : givers)
    if (g.className == className) return &g;
  return nullptr;
}

}  // namespace game
