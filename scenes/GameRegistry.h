#pragma once
// The one place every game subsystem registers what it owns. Each subsystem folder exports
// `void game::NAME::Register(GameRegistry&)`, listed once in scenes/GameRegistry.cpp; there it adds
// its parts of the scenes, its templates, and its runner commands and queries.
//
// A scene is an ordered list of parts: a part builds its subsystem's objects into the scene being
// built and wires only its own fields of the objects it shares (the hub). Parts build in the order
// they were added, so subsystems listed later can use what the earlier ones made.
#include <functional>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "missions/JobKind.h"
#include "platform/core/Engine.h"

namespace game {

class GameRegistry {
 public:
  using ScenePart = pd::SceneBuilder;  // void(pd::Engine&), run inside the scene's build
  // A named reading for `expect query NAME "VALUE"` and `print query NAME`.
  using Query = std::function<std::string(pd::Engine&)>;

  // Appends a part to the scene (made on first use). `part` names it in messages and listings.
  void AddScenePart(const std::string& scene, std::string part, ScenePart build);
  void AddTemplate(std::string name, pd::PrefabBuilder build);
  // Adds to what another subsystem's template makes: `decorate` runs on every object the template
  // `name` builds, after its builder (the pedestrians' skins on the traffic's walkers).
  using TemplateDecorator = std::function<void(pd::Engine&, pd::GameObject*)>;
  void AddTemplateDecorator(std::string name, TemplateDecorator decorate);
  // A runner command `NAME ...`; `check` validates its words when the script is read.
  void AddCommand(std::string name, pd::ScriptCommands::Command command, pd::ScriptCommands::Checker check);
  void AddQuery(std::string name, Query query);
  // A field of class `cls` that scripts may set and read: AddField("MyTimer", "interval",
  // pd::ScriptField::Of(&MyTimer::interval)) for `set NAME MyTimer.interval 2`.
  void AddField(std::string cls, std::string field, pd::ScriptField f);
  // Runs when the game is installed into an engine, before any scene: names, settings.
  void AddEngineSetup(std::function<void(pd::Engine&)> setup);
  // A kind of job the givers' entries may name with "kind" (missions/MissionContent.h). A name
  // used twice, or a kind without a builder, is logged and left out.
  void AddJobKind(JobKind kind);
  const JobKinds& jobKinds() const { return jobKinds_; }
  // The scene a fresh start of the game loads first ("start" in scripts).
  void SetFirstScene(std::string name) { firstScene_ = std::move(name); }

  const std::string& firstScene() const { return firstScene_; }
  std::vector<std::string> Scenes() const;
  // The names of a scene's parts in build order; empty for an unknown scene.
  std::vector<std::string> PartsOf(const std::string& scene) const;

  // Runs the engine set-ups, then gives the engine every scene, template and query.
  void Install(pd::Engine& engine) const;
  // Adds every subsystem's commands and fields to a runner's table (before its script is read).
  void InstallCommands(pd::ScriptCommands& commands) const;

 private:
  struct Part {
    std::string name;
    ScenePart build;
  };
  struct Scene {
    std::string name;
    std::vector<Part> parts;
  };
  struct Template {
    std::string name;
    pd::PrefabBuilder build;
  };
  struct Command {
    std::string name;
    pd::ScriptCommands::Command run;
    pd::ScriptCommands::Checker check;
  };
  struct NamedQuery {
    std::string name;
    Query read;
  };
  struct Field {
    std::string cls, name;
    pd::ScriptField f;
  };
  std::vector<Scene> scenes_;
  std::vector<Template> templates_;
  std::vector<std::pair<std::string, TemplateDecorator>> decorators_;
  std::vector<Command> commands_;
  std::vector<NamedQuery> queries_;
  std::vector<Field> fields_;
  std::vector<std::function<void(pd::Engine&)>> setups_;
  JobKinds jobKinds_;
  std::string firstScene_;
};

// The whole game's registry: every subsystem's Register, in the order of scenes/GameRegistry.cpp.
const GameRegistry& Game();
// Game().Install(engine): every scene and template of the game.
void InstallGame(pd::Engine& engine);

}  // namespace game
