#pragma once
// The city's mission givers as content (content/missions/givers.json): where each giver stands,
// its figure and walk-in volume, and its jobs in order. Checked when loaded; a bad entry is named,
// e.g. "content/missions/givers.json: givers[2].jobs[0]: minutes must be 0 to 59".
//
// Every job of every kind lives in its giver's "jobs" list in givers.json, so that one list says
// what the giver offers in which order (the giver's record key counts through it). An entry has
// the frame's common fields (name, statements, objective, reward, minutes, seconds, delay, start,
// startYaw, cameraPath) and names its kind with "kind"; the kind's own fields sit beside them in
// the same entry:
//
//   {"name": "ChaseJob0", "kind": "chase", "statements": [...], "start": [...], "route": [...]}
//
// An entry without "kind" is a goal-marker job ("goalMarker": reach "marker"). A kind is
// registered by its subsystem with GameRegistry::AddJobKind (missions/JobKind.h): its name, the
// reader of its own fields (errors name the entry like the common fields' do) and the builder of
// its job object. An unknown kind is an error that lists the known ones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "missions/JobKind.h"
#include "platform/core/Math.h"

namespace game {

struct JobContent {
  std::string name;
  const JobKind* kind = nullptr;          // never null in parsed content
  std::shared_ptr<const JobFields> fields;  // the kind's own fields; may be null
  std::vector<std::string> statements;
  std::string objective;
  int reward = 1000;
  int minutes = 3;
  int seconds = 30;
  float delay = 3.f;
  pd::Vector3 start;
  float startYaw = 0.f;
  std::vector<pd::Vector3> cameraPath;  // the intro flight; empty for none

  // The kind's own fields, typed; nullptr when they are of another type.
  template <class T>
  const T* FieldsAs() const {
    return dynamic_cast<const T*>(fields.get());
  }
};

struct GiverContent {
  std::string className;  // MOfficersDealer, CheckPointDealer, ..., DockDealer, DerbyDealer
  std::string label;      // shown over the figure and on the map
  pd::Vector3 position;
  float yaw = 0.f;
  pd::Vector3 trigger{3.f, 3.f, 3.f};
  pd::Color color = pd::Color::white();
  std::vector<JobContent> jobs;
};

struct MissionContent {
  std::vector<GiverContent> givers;

  // The classes a giver entry may name.
  static bool KnownGiverClass(std::string_view className);
  // `where` names the file in errors; `kinds` are the job kinds entries may name (the parsed
  // entries point into it). False with `error` set when it is not valid.
  static bool Parse(const nlohmann::json& doc, std::string_view where, const JobKinds& kinds, MissionContent& out,
                    std::string& error);
  // content/missions/givers.json of this build, read once with the kinds of the first call (the
  // game's: GameRegistry::jobKinds()); nullptr (and `error`) when broken.
  static const MissionContent* Default(const JobKinds& kinds, std::string* error = nullptr);

  const GiverContent* Find(std::string_view className) const;
};

}  // namespace game
