/*
 * Registers a job kind made up for the test beside the goal-marker kind and follows it from JSON
 * to a built job. Parsing picks the kind named by an entry, lets it read its own fields and fills
 * in its defaults; building the mission frame then calls the kind's build function. A counter
 * shared through a pointer tells how often that happened.
 */
#include <gtest/gtest.h>

#include "missions/GoalMarkerJob.h"
#include "platform/content/ContentReader.h"
#include "tests/missions/MissionFixture.h"

namespace game::testing {
namespace {

// A kind of its own, as a subsystem registers one: a typed field, a default objective and time.
struct ProbeFields : JobFields {
  // Stays 0 until parse fills it, so the 3 expected in build proves that the value travelled
  // through.
  int laps = 0;
};

// The build function keeps the pointer, so the counter must outlive the kinds returned here.
JobKinds ProbeKinds(int* built) {
  JobKinds kinds;
  // Needed for entries that name no kind, like the first job below.
  kinds.Add(GoalMarkerJob::Kind());
  JobKind probe;
  probe.name = "probe";
  // One minute, thirty seconds and an objective, used when the entry leaves them out.
  probe.defaults = {1, 30, "RUN THE LAPS"};
  probe.parse = [](pd::ContentReader& r, const nlohmann::json& entry, const std::string& where) {
    auto f = std::make_shared<ProbeFields>();
    // A value outside 1 to 9 is reported through the reader, which makes the whole parse fail; the
    // fields are returned either way.
    r.Int(entry, "laps", where, 1, 9, f->laps);
    return std::shared_ptr<const JobFields>(f);
  };
  probe.build = [built](pd::Engine&, pd::GameObject& job, const JobContent& content) -> MissionFrame* {
    ++*built;
    EXPECT_EQ(content.FieldsAs<ProbeFields>()->laps, 3);
    // Any MissionFrame will do here, so an existing one is borrowed.
    return job.AddComponent<GoalMarkerJob>();
  };
  EXPECT_TRUE(kinds.Add(probe));
  EXPECT_FALSE(kinds.Add(probe)) << "a name is registered once";
  return kinds;
}

// The first job leaves out its kind and the second its objective and time, so both fallbacks are
// covered.
const char* kProbeGivers = R"({"version": 1, "givers": [{"class": "MOfficersDealer", "position": [30, 0, 0], "jobs": [
  {"name": "Marker", "statements": ["s"], "objective": "GO", "start": [0, 0, 0], "marker": [5, 0, 5]},
  {"name": "Probe", "kind": "probe", "statements": ["s"], "start": [0, 0, 0], "laps": 3}]}]})";

TEST(JobKindTest, AnEntryNamesItsKindAndTheKindReadsItsOwnFields) {
  int built = 0;
  JobKinds kinds = ProbeKinds(&built);
  MissionContent content;
  std::string error;
  ASSERT_TRUE(MissionContent::Parse(nlohmann::json::parse(kProbeGivers), "f", kinds, content, error)) << error;
  const std::vector<JobContent>& jobs = content.givers[0].jobs;
  EXPECT_EQ(jobs[0].kind->name, "goalMarker") << "no kind: the goal-marker job";
  ASSERT_TRUE(jobs[0].FieldsAs<GoalMarkerFields>());
  EXPECT_EQ(jobs[0].FieldsAs<GoalMarkerFields>()->marker.x, 5.f);
  EXPECT_EQ(jobs[1].kind->name, "probe");
  EXPECT_EQ(jobs[1].objective, "RUN THE LAPS") << "the kind's default objective";
  EXPECT_EQ(jobs[1].minutes, 1);
  EXPECT_EQ(jobs[1].seconds, 30);
  // Asking for another kind's fields gives null instead of a wrong cast.
  EXPECT_FALSE(jobs[1].FieldsAs<GoalMarkerFields>());

  // The kind's own problems name the entry like the common fields' do.
  std::string bad = kProbeGivers;
  // The 9 is the length of the replaced text, and 12 lies above the upper limit of 9.
  bad.replace(bad.find("\"laps\": 3"), 9, "\"laps\": 12");
  EXPECT_FALSE(MissionContent::Parse(nlohmann::json::parse(bad), "f", kinds, content, error));
  EXPECT_EQ(error, "f: givers[0].jobs[1].laps: must be a whole number from 1 to 9");
}

// A separate name, because GoogleTest does not allow TEST and TEST_F to share one suite name.
class JobKindCityTest : public MissionTest {};

TEST_F(JobKindCityTest, TheKindBuildsItsJobAndTheFrameGetsTheCommonFields) {
  int built = 0;
  JobKinds kinds = ProbeKinds(&built);
  std::string error;
  MissionContent parsed;
  ASSERT_TRUE(MissionContent::Parse(nlohmann::json::parse(kProbeGivers), "f", kinds, parsed, error)) << error;
  {
    pd::Engine::BuildScope scope(engine());
    BuildHub();
  }
  BuildMissionFrame(engine(), *hub, &parsed, nullptr);
  // Two jobs were parsed, but only the probe entry may reach this kind's build function.
  EXPECT_EQ(built, 1);
  pd::GameObject* probe = Job("Probe");
  ASSERT_TRUE(probe);
  EXPECT_FALSE(probe->activeSelf()) << "jobs wait inactive for their giver";
  auto* frame = probe->GetComponent<MissionFrame>();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->objective, "RUN THE LAPS");
  EXPECT_EQ(frame->minutes, 1);
  ASSERT_TRUE(frame->SpawnTransform());
}

}  // namespace
}  // namespace game::testing
