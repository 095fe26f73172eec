/*
 * Gathers what the subsystems register and later replays it into an engine or a script runner. The
 * subsystem list is expanded twice, once to declare each Register function and once to call it, so
 * a single line adds a subsystem. Game() fills the registry on first use and afterwards gives only
 * const access. Install and InstallCommands copy out of it, which leaves it ready for another
 * engine or runner.
 */
#include "scenes/GameRegistry.h"

// Every subsystem folder, in the order its scene parts build. A new subsystem adds one line here
// and defines `void game::NAME::Register(GameRegistry&)` in its own folder.
#define PD_GAME_SUBSYSTEMS(X) \
  X(city)                     \
  X(core)                     \
  X(vehicles)                 \
  X(progression)              \
  X(missions)                 \
  X(police)                   \
  X(navigation)               \
  X(traffic)                  \
  X(combat)                   \
  X(menus)                    \
  X(station)                  \
  X(calls)                    \
  X(weapons)                  \
  X(pedestrians)              \
  /* a new subsystem adds its line above this one */

namespace game {

// X(city) becomes `namespace city { void Register(GameRegistry&); }`, so no subsystem header is
// needed here. A listed subsystem that does not define its Register fails at link time.
#define PD_DECLARE_REGISTER(name) \
  namespace name {                \
  void Register(GameRegistry&);   \
  }
PD_GAME_SUBSYSTEMS(PD_DECLARE_REGISTER)
#undef PD_DECLARE_REGISTER

namespace {

// The calls run in list order, and that order decides how parts, templates and decorators line up
// in the registry.
GameRegistry BuildGame() {
  GameRegistry r;
#define PD_CALL_REGISTER(name) name::Register(r);
  PD_GAME_SUBSYSTEMS(PD_CALL_REGISTER)
#undef PD_CALL_REGISTER
  return r;
}

}  // namespace

const GameRegistry& Game() {
  // Built on the first call and kept until the program ends. A Register function must not call
  // Game(): entering this initialisation again while it runs is undefined behaviour.
  static const GameRegistry game = BuildGame();
  return game;
}

void InstallGame(pd::Engine& engine) { Game().Install(engine); }

// Scene names are matched exactly, and a new scene goes to the end, so scenes keep the order of
// their first part. Part names are not compared: two parts with one name both build.
void GameRegistry::AddScenePart(const std::string& scene, std::string part, ScenePart build) {
  for (Scene& s : scenes_) {
    if (s.name == scene) {
      s.parts.push_back({std::move(part), std::move(build)});
      return;
    }
  }
  scenes_.push_back({scene, {{std::move(part), std::move(build)}}});
}

void GameRegistry::AddTemplate(std::string name, pd::PrefabBuilder build) {
  templates_.push_back({std::move(name), std::move(build)});
}

// The name is not checked here, so a decorator may be added before its template. One whose name
// matches no template never runs.
void GameRegistry::AddTemplateDecorator(std::string name, TemplateDecorator decorate) {
  decorators_.emplace_back(std::move(name), std::move(decorate));
}

void GameRegistry::AddCommand(std::string name, pd::ScriptCommands::Command command, pd::ScriptCommands::Checker check) {
  commands_.push_back({std::move(name), std::move(command), std::move(check)});
}

void GameRegistry::AddField(std::string cls, std::string field, pd::ScriptField f) {
  fields_.push_back({std::move(cls), std::move(field), std::move(f)});
}

void GameRegistry::AddEngineSetup(std::function<void(pd::Engine&)> setup) { setups_.push_back(std::move(setup)); }

void GameRegistry::AddJobKind(JobKind kind) {
  // Copied first because `kind` is moved from in the next line, and the message still needs the
  // name.
  std::string name = kind.name;
  if (!jobKinds_.Add(std::move(kind))) {
    pd::Log::Error("job kind \"" + name + "\" is not added: its name is empty or taken, or it has no builder");
  }
}

void GameRegistry::AddQuery(std::string name, Query query) { queries_.push_back({std::move(name), std::move(query)}); }

std::vector<std::string> GameRegistry::Scenes() const {
  std::vector<std::string> names;
  for (const Scene& s : scenes_) names.push_back(s.name);
  return names;
}

std::vector<std::string> GameRegistry::PartsOf(const std::string& scene) const {
  std::vector<std::string> names;
  for (const Scene& s : scenes_)
    if (s.name == scene)
      for (const Part& p : s.parts) names.push_back(p.name);
  return names;
}

void GameRegistry::Install(pd::Engine& engine) const {
  for (const auto& setup : setups_) setup(engine);
  engine.SetFirstScene(firstScene_);
  for (const Scene& s : scenes_) {
    // The parts are captured by value, so the scene's builder does not depend on the registry
    // staying alive.
    engine.RegisterScene(s.name, [parts = s.parts](pd::Engine& e) {
      for (const Part& p : parts) p.build(e);
    });
  }
  for (const Template& t : templates_) {
    std::vector<TemplateDecorator> extra;
    // Decorators are picked in the order they were added, so a later one sees what the earlier
    // ones did to the object.
    for (const auto& [name, decorate] : decorators_)
      if (name == t.name) extra.push_back(decorate);
    if (extra.empty()) {
      engine.RegisterPrefab(t.name, t.build);
      continue;
    }
    engine.RegisterPrefab(t.name, [build = t.build, extra](pd::Engine& e) {
      pd::GameObject* go = build(e);
      // A builder that returns null is passed through undecorated, so decorators can count on an
      // object.
      if (go)
        for (const TemplateDecorator& d : extra) d(e, go);
      return go;
    });
  }
  for (const NamedQuery& q : queries_) {
    // The engine is held by reference, so the query must not be called after that engine is gone.
    engine.RegisterQuery(q.name, [&engine, read = q.read] { return read(engine); });
  }
}

void GameRegistry::InstallCommands(pd::ScriptCommands& commands) const {
  for (const Command& c : commands_) commands.Add(c.name, c.run, c.check);
  for (const Field& f : fields_) commands.AddField(f.cls, f.name, f.f);
}

}  // namespace game
