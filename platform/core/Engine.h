#pragma once
// The engine run: the object table, scenes and templates, the frame loop, delayed calls, timed
// routines, and the services every component reaches (time, random, input, application, record,
// log, main-thread dispatcher). Exactly one Engine is current at a time; making one resets all
// class-wide state.
//
// One frame (Step), in this order:
//   1. frame count and time advance (frame time clamped first); input takes the new presses
//   2. pending Start calls
//   3. fixed steps: per step FixedUpdate of every running component, then each system's FixedStep
//      (physics steps and delivers contacts there)
//   4. main-thread jobs posted by worker threads
//   5. pending Start calls of components enabled meanwhile, then Update
//   6. delayed calls (Invoke) that are due, then timed routines
//   7. systems' Update, then LateUpdate, then systems' LateUpdate
//   8. end of frame: destruction (OnDisable, OnDestroy, then handles read empty), scene loads and
//      unloads, then the record commits the frame's writes in one transaction
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Dispatcher.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/record/RecordStore.h"

namespace pd {



enum class LoadSceneMode { Single, Additive };

struct EngineConfig {
  uint64_t seed = 1;
  double fixedDeltaTime = 0.02;
  std::unique_ptr<RecordStore> record;  // in memory when empty
};

using SceneBuilder = std::function<void(Engine&)>;
using PrefabBuilder = std::function<GameObject*(Engine&)>;

class Engine {
 public:
  static constexpr double kHeadlessFrame = 1.0 / 30.0;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // --- objects -------------------------------------------------------------------------------
  // Made in the active scene, or under the parent (and in its scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject* go, float delay = 0.f);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);
  Object* Resolve(ObjectId id) const;
  // By name or "a/b" path: the first active match, else the first match.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* go : objects_) {
      if (go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (GameObject* go : objects_) {
      if (go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) continue;
      go->GetComponents<T>(out);
    }
  }
  // Every live object in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }

  // Objects and components made inside a build scope are awoken together when the outermost scope
  // closes, so a builder can wire references before any Awake runs. Scene builders and templates
  // run inside one.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e) : e_(e) { e_.BeginBuild(); }
    ~BuildScope() { e_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& e_;
  };

  // --- templates -----------------------------------------------------------------------------
  void RegisterPrefab(std::string name, PrefabBuilder builder);
  bool HasPrefab(std::string_view name) const;
  // nullptr (and a log line) for an unknown template name.
  GameObject* Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);

  // --- scenes --------------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // The scene a fresh start of the game loads first (set by the game with its scenes).
  void SetFirstScene(std::string name) { firstScene_ = std::move(name); }
  const std::string& firstScene() const { return firstScene_; }
  // Takes effect at the end of the frame. Single replaces every loaded scene (objects marked to
  // survive loads stay); Additive builds the scene on top.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(std::string_view name);
  bool IsSceneLoaded(std::string_view name) const;
  // True while the scene's objects are being destroyed by a load or an unload.
  bool IsSceneGoingDown(int scene) const { return scene != 0 && scene == sceneInTeardown_; }
  const std::string& activeScene() const;
  std::vector<std::string> loadedScenes() const;
  // Raised after a scene has been built (name of the scene).
  Event<std::string> sceneLoaded;
  Event<std::string> sceneUnloaded;

  // --- the frame -----------------------------------------------------------------------------
  void Step(double realDelta = kHeadlessFrame);
  void RunFrames(int frames, double realDelta = kHeadlessFrame);
  // Steps headless frames until at least `seconds` of real frame time have passed.
  void RunFor(double seconds, double realDelta = kHeadlessFrame);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // --- services ------------------------------------------------------------------------------
  RandomGenerator& random() { return random_; }
  InputState& input() { return input_; }
  ApplicationState& application() { return application_; }
  LogBook& log() { return log_; }
  MainThreadDispatcher& dispatcher() { return dispatcher_; }
  RecordStore& record() { return *record_; }
  void ReplaceRecord(std::unique_ptr<RecordStore> record);

  template <class S, class... A>
  S& AddSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  // The first system that is an S. Found once and remembered by type: hot code (every wheel's ray
  // asks for the physics world) pays an index, not a scan of casts.
  template <class S>
  S* GetSystem() const {
    const size_t id = SystemTypeId<S>();
    if (id < systemByType_.size() && systemByType_[id]) return static_cast<S*>(systemByType_[id]);
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) {
        if (id >= systemByType_.size()) systemByType_.resize(id + 1, nullptr);
        systemByType_[id] = t;
        return t;
      }
    return nullptr;
  }

  // Notable happenings (scene loads, dialogs, analytics events, record writes, ...). The headless
  // runner prints each line; tests may read them back.
  void Announce(std::string line);
  void SetAnnouncer(std::function<void(const std::string&)> fn) { announcer_ = std::move(fn); }
  const std::vector<std::string>& announcements() const { return announcements_; }

  // Named readings of the game's state that the headless runner can print and expect, e.g. the
  // message box registers "message" (the text it shows now). A later registration replaces.
  void RegisterQuery(std::string name, std::function<std::string()> query) { queries_[std::move(name)] = std::move(query); }
  void UnregisterQuery(std::string_view name) {
    if (auto it = queries_.find(name); it != queries_.end()) queries_.erase(it);
  }
  // False when nothing answers that name.
  bool Query(std::string_view name, std::string& out) const {
    auto it = queries_.find(name);
    if (it == queries_.end() || !it->second) return false;
    out = it->second();
    return true;
  }

  // --- used by Component and GameObject ------------------------------------------------------
  void ScheduleInvoke(Component* c, std::string_view method, double delay, double rate);
  void CancelInvoke(const Component* c, std::string_view method);  // empty name: all of c's
  bool IsInvoking(const Component* c, std::string_view method) const;
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component* owner);
  size_t runningRoutines() const;
  void SetComponentEnabled(Component* c, bool enabled);
  void SetObjectActive(GameObject* go, bool active);
  void AttachComponent(GameObject* go, std::unique_ptr<Component> c);
  void Reparent(Transform* child, Transform* parent);
  size_t runningComponents() const { return runningCount_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct PendingInvoke {
    ObjectId target;
    std::string_view method;  // the method table's entry name
    double due = 0;
    double rate = 0;  // > 0 repeats
    uint64_t order = 0;
    bool done = false;
  };
  struct RoutineEntry {
    uint64_t id = 0;
    ObjectId owner;
    Routine::Handle root;
    bool stopped = false;
  };
  struct SceneRecord {
    int handle = 0;
    std::string name;
  };
  struct PendingLoad {
    std::string name;
    bool unload = false;
    LoadSceneMode mode = LoadSceneMode::Single;
  };
  struct DelayedDestroy {
    ObjectId target;
    double due = 0;
  };

  void Register(Object* o);
  void Unregister(Object* o);
  void BeginBuild();
  void EndBuild();
  void UpdateActivation(GameObject* go);
  void RefreshRunning(Component* c);
  void AwakeIfNeeded(Component* c);
  void AddRunning(Component* c);
  void RemoveRunning(Component* c);
  void CompactRunning();
  void FlushStarts();
  void RunInvokes();
  void RunRoutines();
  void FlushDestroys();
  void DestroyNow(GameObject* go);
  void MarkDying(GameObject* root, std::vector<GameObject*>& subtree);
  void DestroyComponentNow(Component* c);
  void ProcessSceneLoads();
  void BuildScene(const std::string& name);
  void DestroySceneObjects(int handle, bool keepSurvivors);
  GameObject* FindByName(std::string_view name) const;
  // The template's builder, or nullptr (and a log line) for an unknown name.
  const PrefabBuilder* FindPrefab(std::string_view prefab) const;

  TimeState time_;
  RandomGenerator random_;
  InputState input_;
  ApplicationState application_;
  LogBook log_;
  MainThreadDispatcher dispatcher_;
  std::unique_ptr<RecordStore> record_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  mutable std::vector<void*> systemByType_;  // by SystemTypeId: the system found, or null
  static size_t NextSystemTypeId();
  template <class S>
  static size_t SystemTypeId() {
    static const size_t id = NextSystemTypeId();
    return id;
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> objects_;  // creation order, owned

  // The running components, one list per hook (FixedUpdate, Update, LateUpdate), each in the order
  // they started running; a kind found to leave the hook empty drops out of its list.
  std::vector<Component*> running_[3];
  size_t runningHoles_[3] = {0, 0, 0};
  size_t runningCount_ = 0;
  template <class Hook>
  void RunHook(int list, uint8_t quietBit, Hook hook);
  std::vector<ObjectId> pendingStart_;
  std::vector<ObjectId> startScratch_;
  // The children an activation walks, one stretch per level of the walk (kept, so that switching a
  // pooled object with children allocates nothing).
  std::vector<Transform*> activationScratch_;

  int buildDepth_ = 0;
  std::vector<GameObject*> buildObjects_;
  std::vector<ObjectId> buildComponents_;

  std::vector<PendingInvoke> invokes_;
  std::vector<size_t> invokeScratch_;
  uint64_t invokeOrder_ = 0;
  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 0;
  bool routinesDirty_ = false;

  std::vector<ObjectId> pendingDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;

  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::string firstScene_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
  std::vector<SceneRecord> scenes_;
  int activeSceneHandle_ = 0;
  int nextSceneHandle_ = 1;
  int buildingScene_ = 0;
  int sceneInTeardown_ = 0;  // scene whose objects are being destroyed now
  std::vector<PendingLoad> pendingLoads_;

  std::function<void(const std::string&)> announcer_;
  std::vector<std::string> announcements_;
  std::map<std::string, std::function<std::string()>, std::less<>> queries_;
  bool shuttingDown_ = false;
};

// Shorthands in the engine's usual spelling.
inline void Destroy(GameObject* go, float delay = 0.f) {
  if (go) go->engine().Destroy(go, delay);
}
inline void Destroy(Component* c) {
  if (c) c->engine().Destroy(c);
}

}  // namespace pd
