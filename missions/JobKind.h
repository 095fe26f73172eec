#pragma once
// A kind of job a giver can offer: the goal-marker job, the chase, the stolen-car recovery, ...
// Its subsystem registers it once with GameRegistry::AddJobKind. A job entry of the givers
// content names its kind with "kind" (see MissionContent.h); the kind then reads the entry's own
// fields and, when the city is built, makes the job's mission component and props.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pd {
class ContentReader;
class Engine;
class GameObject;
}  // namespace pd

namespace game {

struct JobContent;
class MissionFrame;

// A kind's own fields of one job entry. Each kind derives its typed fields from it; its builder
// gets them back with JobContent::FieldsAs<T>().
struct JobFields {
  virtual ~JobFields() = default;
};

struct JobKind {
  // Reads the kind's own fields of the job entry `entry`; `where` names it ("givers[2].jobs[0]").
  // Every problem goes to `reader` (nothing is thrown); a kind with no fields of its own may
  // return nullptr.
  using Parse = std::function<std::shared_ptr<const JobFields>(pd::ContentReader& reader, const nlohmann::json& entry,
                                                               const std::string& where)>;
  // Makes the job on its object `job` (inactive, named after the entry, under the city's jobs
  // root): adds the kind's mission component and builds its props under `job`. The givers' part
  // then sets the frame's common fields (statements, objective, time, reward, start, camera path)
  // on the returned component. nullptr when nothing could be built (logged by the kind).
  using Build = std::function<MissionFrame*(pd::Engine& engine, pd::GameObject& job, const JobContent& content)>;

  // What an entry of this kind gets when it leaves a common field out.
  struct Defaults {
    int minutes = 3;
    int seconds = 30;
    std::string objective;  // empty: the entry must give one
  };

  std::string name;  // the entry's "kind"
  Parse parse;
  Build build;
  Defaults defaults;
};

// The kinds registered by the game's subsystems.
class JobKinds {
 public:
  // The kind of an entry without "kind".
  static constexpr std::string_view kDefault = "goalMarker";

  // False (and nothing added) when the name is empty or taken, or the builder is missing.
  bool Add(JobKind kind);
  const JobKind* Find(std::string_view name) const;
  // "a, b, c" for messages.
  std::string Names() const;

 private:
  std::vector<std::unique_ptr<const JobKind>> kinds_;  // job entries keep pointers to their kind
};

}  // namespace game
