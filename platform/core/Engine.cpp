/*
 * Runs the game: it owns the objects, hands out their ids, and drives components, systems, delayed
 * calls, routines and scene changes from Step, once per frame. Objects and components are reached
 * through ids of slot and generation, so a stale id resolves to null instead of to a newcomer.
 * Activation changes call their hooks at once, while destruction and scene loads are queued and
 * carried out at the end of the frame. Callbacks may change nearly all of this state while it is
 * being walked, which is why the loops use indices, ids, swapped lists and marks instead of direct
 * removal.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "platform/record/RecordStore.h"

namespace pd {

namespace {
// Set by the constructor and again by each Step, so with several engines the one last made or
// stepped is current.
Engine* g_current = nullptr;
// Gives activeScene something lasting to refer to when no scene matches.
const std::string kNoScene;
}  // namespace

Object* ResolveObject(ObjectId id) {
  Engine* e = g_current;
  return e ? e->Resolve(id) : nullptr;
}

namespace detail {
double RoutineGameTime() { return Engine::Current().time().time; }
double RoutineRealTime() { return Engine::Current().time().realtimeSinceStartup; }
uint64_t RoutineFrame() { return Engine::Current().time().frameCount; }
}  // namespace detail

// Resets the class-wide values of the whole process, so making a second engine also clears those
// the first one is using.
Engine::Engine(EngineConfig config) : random_(config.seed), record_(std::move(config.record)) {
  ClassWideRegistry::ResetAll();
  g_current = this;
  time_.fixedDeltaTime = config.fixedDeltaTime;
  if (!record_) record_ = RecordStore::OpenInMemory();
  slots_.push_back({});  // index 0 is never used
  for (auto& list : running_) list.reserve(1024);
  invokes_.reserve(128);
  invokeScratch_.reserve(128);
  systems_.reserve(16);
  systemByType_.reserve(32);
  // Objects made outside any scene build (tests, the runner) land in a nameless scene.
  scenes_.push_back({nextSceneHandle_++, ""});
  activeSceneHandle_ = scenes_.back().handle;
}

// The order matters: the dispatcher goes first to release workers blocked in Send, then the
// objects while the systems they may unregister from still exist, then the systems. g_current is
// cleared last, so callbacks can still reach this engine.
Engine::~Engine() {
  shuttingDown_ = true;
  dispatcher_.Shutdown();
  // Take everything down with its callbacks, so components unsubscribe and stop their work.
  while (!objects_.empty()) {
    GameObject* root = nullptr;
    for (GameObject* go : objects_)
      if (!go->transform_.parent_) {
        root = go;
        break;
      }
    // Falls back to any object when none is without a parent, so each turn of the loop has
    // something to destroy.
    if (!root) root = objects_.front();
    DestroyNow(root);
  }
  // Destroying the objects only marked their routines as stopped; the coroutine frames themselves
  // are freed here.
  for (auto& r : routines_)
    if (r.root) r.root.destroy();
  routines_.clear();
  systemByType_.clear();
  systems_.clear();
  systemByType_.clear();
  // Committed after the teardown, so values written by OnDisable or OnDestroy are included.
  if (record_) record_->Commit();
  ClassWideRegistry::ResetAll();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
  // The assert is gone in builds with NDEBUG, so code that may run without an engine has to use
  // CurrentOrNull.
  assert(g_current && "no engine is running");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------------------------------------
// Object table

void Engine::Register(Object* o) {
  uint32_t index;
  // Freed slots are reused, last freed first. Unregister has already raised the slot's generation:
  // an id {5, 1} kept past its object's end no longer matches once slot 5 is at generation 2.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = o;
  o->id_ = {index, slots_[index].generation};
}

void Engine::Unregister(Object* o) {
  ObjectId id = o->id_;
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  // A second Unregister of the same object stops here, so its slot cannot enter the free list
  // twice.
  if (s.object != o) return;
  s.object = nullptr;
  // On overflow the count skips 0, so a reused slot never carries generation 0.
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(id.index);
}

Object* Engine::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto* go = new GameObject(*this, std::move(name));
  Register(go);
  objects_.push_back(go);
  // Outside a parent, the scene being built wins over the active one. With a parent, the parent's
  // scene replaces either choice just below.
  go->scene_ = buildingScene_ ? buildingScene_ : (parent ? parent->scene_ : activeSceneHandle_);
  if (parent) {
    go->scene_ = parent->scene_;
    // Has to come before dying_ is set, because Reparent refuses to move a dying object.
    Reparent(&go->transform_, &parent->transform_);
  }
  // Made while its parent, its scene or the whole run is being taken down: it goes down with them
  // without ever waking.
  go->dying_ = shuttingDown_ || (parent && parent->dying_) || (sceneInTeardown_ != 0 && go->scene_ == sceneInTeardown_);
  if (buildDepth_ > 0) {
    go->pendingBuild_ = true;
    buildObjects_.push_back(go);
  } else {
    UpdateActivation(go);
  }
  return go;
}

// Takes ownership of the component. Its object, id and place in the list are all set before Awake
// can run, so Awake can already look up its siblings and schedule calls.
void Engine::AttachComponent(GameObject* go, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = go;
  raw->dying_ = go->dying_;
  Register(raw);
  raw->Methods();  // builds the kind's method table now, not when a pooled one is first invoked
  go->components_.push_back(std::move(c));
  if (go->pendingBuild_) return;  // the build's end awakes it with its object
  if (buildDepth_ > 0) {
    // The object existed before this build, so its activation will not change at the end of it;
    // the component is queued on its own. An id is kept because the component may be gone by then.
    buildComponents_.push_back(raw->id());
    return;
  }
  if (go->activeInHierarchy_) {
    AwakeIfNeeded(raw);
    RefreshRunning(raw);
  }
}

void Engine::Reparent(Transform* child, Transform* parent) {
  if (child->parent_ == parent) return;
  if (child->owner_->dying_) return;  // it leaves with the subtree it was in
  // A cycle would make walks down the children, such as the one in MarkDying, run without end.
  if (parent && (parent == child || parent->IsChildOf(child))) {
    Log::Error("cannot parent " + child->owner_->name + " under its own descendant");
    return;
  }
  if (child->parent_) std::erase(child->parent_->children_, child);
  child->parent_ = parent;
  child->Touch();
  if (parent) {
    parent->children_.push_back(child);
    child->owner_->scene_ = parent->owner_->scene_;
  }
  // The new parent may be inactive where the old one was active, or the reverse, so the hooks for
  // that change run inside this call.
  UpdateActivation(child->owner_);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The mark goes on the root because scene teardown picks roots and takes their subtrees whole.
  Transform* root = go->transform_.root();
  root->owner_->dontDestroyOnLoad_ = true;
}

GameObject* Engine::FindByName(std::string_view name) const {
  // The first active match in creation order wins; an inactive one is remembered only in case no
  // active one turns up.
  GameObject* inactive = nullptr;
  for (GameObject* go : objects_) {
    if (go->destroyed_ || go->name != name) continue;
    if (go->activeInHierarchy_) return go;
    if (!inactive) inactive = go;
  }
  return inactive;
}

GameObject* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return FindByName(path);
  // For "A/B/C" the head is "A" and the rest "B/C". Several objects may be called A, so a miss
  // under one goes on to the next.
  std::string_view head = path.substr(0, slash), rest = path.substr(slash + 1);
  // Try every object of the head's name, active ones first.
  GameObject* fallback = nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    for (GameObject* go : objects_) {
      if (go->destroyed_ || go->name != head || (pass == 0) != go->activeInHierarchy_) continue;
      if (Transform* t = go->transform_.Find(rest)) {
        if (t->owner_->activeInHierarchy_) return t->owner_;
        if (!fallback) fallback = t->owner_;
      }
    }
  }
  return fallback;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* go : objects_)
    if (!go->destroyed_ && go->activeInHierarchy_ && go->tag == tag) return go;
  return nullptr;
}

// Appends to the list without clearing it, so a caller that reuses one has to empty it first.
void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* go : objects_)
    if (!go->destroyed_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go);
}

// ---------------------------------------------------------------------------------------------
// Activation

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  // Builds nest, and only the outermost end wakes anything.
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> objects;
  // Swapped out first, so a callback that starts a build of its own fills fresh lists instead of
  // the ones walked here.
  objects.swap(buildObjects_);
  std::vector<ObjectId> components;
  components.swap(buildComponents_);
  // Cleared on all objects before the first one is activated, since a parent's activation goes on
  // to its children and would pass over any still marked.
  for (GameObject* go : objects) go->pendingBuild_ = false;
  for (GameObject* go : objects) {
    if (Resolve(go->id_) == go) UpdateActivation(go);
  }
  for (ObjectId id : components) {
    auto* c = static_cast<Component*>(Resolve(id));
    // A component on an inactive object is left alone; UpdateActivation wakes it when the object
    // becomes active.
    if (!c || !c->gameObject_->activeInHierarchy_) continue;
    AwakeIfNeeded(c);
    RefreshRunning(c);
  }
}

void Engine::AwakeIfNeeded(Component* c) {
  if (c->awoken_ || c->destroyed_ || c->dying_ || c->gameObject_->dying_) return;
  // Set before the call, so an Awake that toggles its own object or component is not entered a
  // second time.
  c->awoken_ = true;
  c->Awake();
}

// Brings activeInHierarchy_ in line with the parent and the object's own switch, then does the
// object's components before its children. Nothing happens when the value is already right, so
// calling it again costs little.
void Engine::UpdateActivation(GameObject* go) {
  Transform* parent = go->transform_.parent_;
  bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
  bool should = parentActive && go->activeSelf_ && !go->pendingBuild_ && !go->destroyed_;
  if (should == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = should;
  ObjectId goId = go->id_;
  // Index loops: callbacks may add components or children, or flip the object back.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    // A callback that switched the object back has already run a nested call for the new state;
    // going on here would apply the old one over it.
    if (Resolve(goId) != go || go->activeInHierarchy_ != should) return;
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    if (should) {
      AwakeIfNeeded(c);
      RefreshRunning(c);
    } else {
      RefreshRunning(c);
      // Routines stop with the object, but pending Invoke calls are kept and still fire.
      StopRoutinesOf(c);
    }
  }
  // A copy of the children (callbacks may reparent them), on the shared scratch stack.
  const size_t base = activationScratch_.size();
  activationScratch_.insert(activationScratch_.end(), go->transform_.children_.begin(), go->transform_.children_.end());
  const size_t end = activationScratch_.size();
  for (size_t k = base; k < end; ++k) {
    if (Resolve(goId) != go || go->activeInHierarchy_ != should) break;
    Transform* child = activationScratch_[k];
    if (child->parent_ == &go->transform_) UpdateActivation(child->owner_);
  }
  activationScratch_.resize(base);
}

// The one place where a living component starts or stops running. It compares the wanted state
// with running_, so OnEnable and OnDisable alternate and neither is called twice in a row.
void Engine::RefreshRunning(Component* c) {
  bool should = c->enabled_ && c->awoken_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_;
  if (should && (c->dying_ || c->gameObject_->dying_)) return;  // on its way out: never runs again
  if (should == c->running_) return;
  // Changed before the hook is called: an OnEnable that disables its own component then finds it
  // running and gets its OnDisable.
  c->running_ = should;
  if (should) {
    AddRunning(c);
    // A component switched off and on again before its Start is queued twice; FlushStarts skips
    // the second entry through started_.
    if (!c->started_) pendingStart_.push_back(c->id());
    c->OnEnable();
  } else {
    RemoveRunning(c);
    c->OnDisable();
  }
}

// On an inactive object only the flag changes, and activation reads it later.
void Engine::SetComponentEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  if (c->gameObject_->activeInHierarchy_) {
    AwakeIfNeeded(c);
    RefreshRunning(c);
  }
}

void Engine::SetObjectActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  go->activeSelf_ = active;
  UpdateActivation(go);
}

void Engine::AddRunning(Component* c) {
  ++runningCount_;
  for (int k = 0; k < 3; ++k) {
    // Bit k belongs to list k: for k = 1 the mask is 2, which is kQuietUpdate. The bits outlast a
    // disable, so a quiet component does not come back to that list.
    if (c->quietHooks_ & (1u << k)) continue;
    c->runIndex_[k] = static_cast<int32_t>(running_[k].size());
    running_[k].push_back(c);
  }
}

void Engine::RemoveRunning(Component* c) {
  --runningCount_;  // called only for a component that was running
  for (int k = 0; k < 3; ++k) {
    if (c->runIndex_[k] < 0) continue;
    // Leaves a hole instead of erasing, since RunHook may be walking this list and the other
    // components' runIndex_ values must stay right. CompactRunning closes the holes later.
    running_[k][static_cast<size_t>(c->runIndex_[k])] = nullptr;
    c->runIndex_[k] = -1;
    ++runningHoles_[k];
  }
}

template <class Hook>
void Engine::RunHook(int list, uint8_t quietBit, Hook hook) {
  std::vector<Component*>& run = running_[list];
  // The length is taken once, so components that begin running during the pass wait for the next
  // one. An override that calls the base Component hook sets the quiet bit too, and is taken off
  // the list after that call.
  for (size_t i = 0, n = run.size(); i < n; ++i) {
    Component* c = run[i];
    if (!c) continue;
    hook(c);
    // The base hook ran: this kind has nothing to do here, now or later.
    if ((c->quietHooks_ & quietBit) && c->runIndex_[list] == static_cast<int32_t>(i)) {
      run[i] = nullptr;
      c->runIndex_[list] = -1;
      ++runningHoles_[list];
    }
  }
}

// Closes the holes and keeps the order: [A, hole, C] becomes [A, C] and C's index goes from 2 to
// 1. It must not run during RunHook, whose position would then point at another component.
void Engine::CompactRunning() {
  for (int k = 0; k < 3; ++k) {
    if (runningHoles_[k] == 0) continue;
    std::vector<Component*>& run = running_[k];
    size_t w = 0;
    for (size_t r = 0; r < run.size(); ++r) {
      if (Component* c = run[r]) {
        c->runIndex_[k] = static_cast<int32_t>(w);
        run[w++] = c;
      }
    }
    run.resize(w);
    runningHoles_[k] = 0;
  }
}

void Engine::FlushStarts() {
  // Repeats until the queue stays empty, because a Start may activate further components, which
  // then get their own Start in the same flush.
  while (!pendingStart_.empty()) {
    startScratch_.clear();
    startScratch_.swap(pendingStart_);
    for (ObjectId id : startScratch_) {
      auto* c = static_cast<Component*>(Resolve(id));
      // One that was disabled in the meantime is dropped here; RefreshRunning queues it again when
      // it next runs.
      if (!c || c->started_ || !c->running_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::Destroy(GameObject* go, float delay) {
  if (!go || go->destroyed_) return;
  // The delay counts game time, so it stands still while the time scale is 0.
  if (delay > 0.f) {
    delayedDestroy_.push_back({go->id_, time_.time + delay});
    return;
  }
  // Asking twice in one frame is harmless: the second id no longer resolves when its turn comes.
  pendingDestroy_.push_back(go->id_);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  pendingDestroy_.push_back(c->id());
}

void Engine::FlushDestroys() {
  if (!delayedDestroy_.empty()) {
    for (auto& d : delayedDestroy_)
      if (d.due <= time_.time + 1e-9) pendingDestroy_.push_back(d.target);
    std::erase_if(delayedDestroy_, [this](const DelayedDestroy& d) { return d.due <= time_.time + 1e-9; });
  }
  // OnDisable and OnDestroy may ask for further destruction, so batches are taken until none is
  // left.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch) {
      Object* o = Resolve(id);
      if (!o) continue;
      // Objects and components share one queue of ids, so the kind is found out here.
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
      else
        DestroyComponentNow(static_cast<Component*>(o));
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Set before OnDisable, so that hook cannot switch the component on again.
  c->dying_ = true;
  if (c->running_) {
    c->running_ = false;
    RemoveRunning(c);
    c->OnDisable();
  }
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  StopRoutinesOf(c);
  CancelInvoke(c, {});
  GameObject* go = c->gameObject_;
  // The id resolves until here, so OnDestroy still sees a valid component. The erase below frees
  // it, and nothing may touch c afterwards.
  Unregister(c);
  auto it = std::find_if(go->components_.begin(), go->components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != go->components_.end()) go->components_.erase(it);
}

void Engine::MarkDying(GameObject* root, std::vector<GameObject*>& subtree) {
  // Parents before children. Marking first means an OnDisable that re-enables a neighbour (a
  // driver leaving its seat turns its own body and colliders back on) cannot make anything in the
  // subtree run, and so register with a system, after its own OnDisable has run.
  subtree.clear();
  subtree.push_back(root);
  // The list doubles as the queue of the walk: it grows while it is read, until no object adds
  // children.
  for (size_t i = 0; i < subtree.size(); ++i) {
    GameObject* go = subtree[i];
    go->dying_ = true;
    for (auto& c : go->components_) c->dying_ = true;
    for (Transform* child : go->transform_.children_) subtree.push_back(child->owner_);
  }
}

// Works in rounds over the whole subtree: every OnDisable, then every OnDestroy, then the
// unlinking, then the deletes. A hook can therefore still reach its parents, children and
// siblings, whichever of them is handled first.
void Engine::DestroyNow(GameObject* root) {
  if (root->destroyed_) return;
  std::vector<GameObject*> subtree;
  MarkDying(root, subtree);
  // Index loops throughout: callbacks may add components or children to the dying objects.
  for (size_t g = 0; g < subtree.size(); ++g) {
    GameObject* go = subtree[g];
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->running_) {
        c->running_ = false;
        RemoveRunning(c);
        c->OnDisable();
      }
    }
  }
  MarkDying(root, subtree);  // children made by an OnDisable go down with their parent
  // Marked before the first OnDestroy, so searches made from these hooks skip the whole subtree.
  for (GameObject* go : subtree) {
    go->destroyed_ = true;
    go->activeInHierarchy_ = false;
  }
  for (size_t g = 0; g < subtree.size(); ++g) {
    GameObject* go = subtree[g];
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Collects what an OnDestroy has just made. Such newcomers were born dying and never woke, so
  // they are removed without hooks.
  MarkDying(root, subtree);
  for (GameObject* go : subtree) {
    go->destroyed_ = true;
    for (auto& c : go->components_) {
      c->destroyed_ = true;
      if (c->running_) {  // never expected: a component can only run again if it was not dying
        c->running_ = false;
        RemoveRunning(c.get());
      }
      StopRoutinesOf(c.get());
      CancelInvoke(c.get(), {});
      Unregister(c.get());
    }
  }
  if (root->transform_.parent_) std::erase(root->transform_.parent_->children_, &root->transform_);
  root->transform_.parent_ = nullptr;
  // All ids are withdrawn before any object is freed, so a lookup from a destructor gives null
  // instead of an object half gone.
  for (GameObject* go : subtree) {
    Unregister(go);
    std::erase(objects_, go);
    std::erase(buildObjects_, go);
  }
  for (GameObject* go : subtree) {
    go->transform_.children_.clear();
    go->transform_.parent_ = nullptr;
    delete go;
  }
}

// ---------------------------------------------------------------------------------------------
// Templates and scenes

void Engine::RegisterPrefab(std::string name, PrefabBuilder builder) { prefabs_[std::move(name)] = std::move(builder); }

bool Engine::HasPrefab(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

const PrefabBuilder* Engine::FindPrefab(std::string_view prefab) const {
  auto it = prefabs_.find(prefab);
  if (it != prefabs_.end()) return &it->second;
  Log::Error("no template named " + std::string(prefab));
  return nullptr;
}

// Parent, position and rotation are set while the build is still open, so the new components find
// them in place when they wake. Returns null for an unknown template or a builder that made
// nothing.
GameObject* Engine::Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  const PrefabBuilder* builder = FindPrefab(prefab);
  if (!builder) return nullptr;
  BuildScope scope(*this);
  GameObject* root = (*builder)(*this);
  if (!root) return nullptr;
  if (parent) Reparent(&root->transform_, parent);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  return root;
}

GameObject* Engine::Instantiate(std::string_view prefab, Transform* parent) {
  const PrefabBuilder* builder = FindPrefab(prefab);
  if (!builder) return nullptr;
  BuildScope scope(*this);
  GameObject* root = (*builder)(*this);
  if (root && parent) {
    // The pose given by the builder is meant as local to the new parent, so it is read before the
    // move and written back after it.
    Vector3 p = root->transform_.localPosition();
    Quaternion q = root->transform_.localRotation();
    Reparent(&root->transform_, parent);
    root->transform_.SetLocalPosition(p);
    root->transform_.SetLocalRotation(q);
  }
  return root;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

void Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("no scene named " + std::string(name));
    return;
  }
  // Only queued: the caller's scene stays up until the end of the frame. An unknown name is turned
  // away above, before a Single load could tear anything down for it.
  pendingLoads_.push_back({std::string(name), false, mode});
}

void Engine::UnloadScene(std::string_view name) { pendingLoads_.push_back({std::string(name), true, {}}); }

bool Engine::IsSceneLoaded(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name && !name.empty()) return true;
  return false;
}

// The reference points into scenes_, so copy the name before scenes are loaded or unloaded.
const std::string& Engine::activeScene() const {
  for (auto& s : scenes_)
    if (s.handle == activeSceneHandle_) return s.name;
  return kNoScene;
}

// Leaves out the nameless starting scene, but lists "DontDestroyOnLoad" once a Single load has
// made it.
std::vector<std::string> Engine::loadedScenes() const {
  std::vector<std::string> names;
  for (auto& s : scenes_)
    if (!s.name.empty()) names.push_back(s.name);
  return names;
}

void Engine::DestroySceneObjects(int handle, bool keepSurvivors) {
  int previous = sceneInTeardown_;
  // While this is set, CreateObject marks new objects of the scene as dying. The number of passes
  // is capped, so a callback that makes an object each time cannot hold the loop forever.
  sceneInTeardown_ = handle;
  std::vector<GameObject*> roots;
  std::vector<GameObject*> subtree;
  // Objects that a callback makes in the scene while it goes down are taken in the next pass.
  for (int pass = 0; pass < 16; ++pass) {
    roots.clear();
    for (GameObject* go : objects_)
      if (!go->transform_.parent_ && go->scene_ == handle && !(keepSurvivors && go->dontDestroyOnLoad_))
        roots.push_back(go);
    if (roots.empty()) break;
    // The whole scene is marked before any of it is disabled, so nothing in it runs again.
    for (GameObject* go : roots) MarkDying(go, subtree);
    // Kept as ids, since the hooks of one root run before the next root is looked up.
    std::vector<ObjectId> ids;
    for (GameObject* go : roots) ids.push_back(go->id_);
    for (ObjectId id : ids)
      if (auto* go = static_cast<GameObject*>(Resolve(id))) DestroyNow(go);
  }
  sceneInTeardown_ = previous;
}

void Engine::ProcessSceneLoads() {
  // Hooks and sceneLoaded handlers may queue further loads, and these are handled in the same
  // call.
  while (!pendingLoads_.empty()) {
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads_);
    for (auto& load : loads) {
      if (load.unload) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == load.name; });
        if (it == scenes_.end()) continue;
        int handle = it->handle;
        DestroySceneObjects(handle, false);
        scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.handle == handle; }));
        // The scene loaded last of those left becomes active; 0 stands for none, and BuildScene
        // then makes its new scene active.
        if (activeSceneHandle_ == handle) activeSceneHandle_ = scenes_.empty() ? 0 : scenes_.back().handle;
        Announce("scene unloaded " + load.name);
        sceneUnloaded.Raise(load.name);
        continue;
      }
      if (load.mode == LoadSceneMode::Single) {
        // Survivors move into a scene of their own so the new scene's unloads never touch them.
        int survivorScene = 0;
        for (auto& s : scenes_)
          if (s.name == "DontDestroyOnLoad") survivorScene = s.handle;
        if (!survivorScene) {
          survivorScene = nextSceneHandle_++;
          scenes_.push_back({survivorScene, "DontDestroyOnLoad"});
        }
        // Moved before the handles are collected, so survivors are already outside the scenes
        // about to go down. The nameless starting scene is among those, so unmarked objects made
        // outside any scene go as well.
        for (GameObject* go : objects_)
          if (go->dontDestroyOnLoad_ && !go->transform_.parent_) go->scene_ = survivorScene;
        std::vector<int> handles;
        for (auto& s : scenes_)
          if (s.handle != survivorScene) handles.push_back(s.handle);
        for (int h : handles) DestroySceneObjects(h, true);
        // activeSceneHandle_ may now name a scene that is gone; BuildScene notices this and
        // switches to the new one.
        std::erase_if(scenes_, [&](auto& s) { return s.handle != survivorScene; });
        // Objects of a survivor's subtree follow the survivor.
        for (GameObject* go : objects_) go->scene_ = go->transform_.root()->owner_->scene_;
      }
      BuildScene(load.name);
    }
  }
}

void Engine::BuildScene(const std::string& name) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) return;
  SceneRecord rec{nextSceneHandle_++, name};
  scenes_.push_back(rec);
  // A further scene loaded beside a named active one leaves that one active. The new scene takes
  // over only when the active one is missing, nameless or the survivors' scene.
  if (activeSceneHandle_ == 0 || scenes_.size() == 1 ||
      std::none_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.handle == activeSceneHandle_; }) ||
      activeScene() == "DontDestroyOnLoad" || activeScene().empty()) {
    activeSceneHandle_ = rec.handle;
  }
  int previousBuilding = buildingScene_;
  // Restored only after the build scope below has closed, so objects made by an Awake at its end
  // also belong to this scene.
  buildingScene_ = rec.handle;
  {
    BuildScope scope(*this);
    it->second(*this);
  }
  buildingScene_ = previousBuilding;
  Announce("scene " + name);
  // Systems hear of the scene before the subscribers of sceneLoaded do, and by then the build has
  // ended.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(*this, name);
  sceneLoaded.Raise(name);
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::ScheduleInvoke(Component* c, std::string_view method, double delay, double rate) {
  // Looked up when scheduling, so a wrong name is logged at once and not when the call falls due.
  const MethodTable::Entry* entry = c->Methods().Find(method);
  if (!entry) {
    Log::Error(std::string(c->ClassName()) + " has no method " + std::string(method) + " to invoke");
    return;
  }
  // The name is kept as the method table's own (tables live as long as the program).
  invokes_.push_back({c->id(), entry->name, time_.time + std::max(0.0, delay), rate, invokeOrder_++, false});
}

// Only marks the entries, because RunInvokes may be holding indices into this list.
void Engine::CancelInvoke(const Component* c, std::string_view method) {
  for (auto& inv : invokes_)
    if (inv.target == c->id() && (method.empty() || inv.method == method)) inv.done = true;
}

bool Engine::IsInvoking(const Component* c, std::string_view method) const {
  for (auto& inv : invokes_)
    if (!inv.done && inv.target == c->id() && (method.empty() || inv.method == method)) return true;
  return false;
}

void Engine::RunInvokes() {
  if (invokes_.empty()) return;
  const double now = time_.time + 1e-9;
  // The due calls are picked before any is made, so one scheduled by a running method with no
  // delay waits for the next frame.
  invokeScratch_.clear();
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].done && invokes_[i].due <= now) invokeScratch_.push_back(i);
  // Earliest due first; calls due at the same moment keep the order in which they were scheduled.
  std::sort(invokeScratch_.begin(), invokeScratch_.end(), [this](size_t a, size_t b) {
    if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
    return invokes_[a].order < invokes_[b].order;
  });
  bool anyDone = false;
  for (size_t i : invokeScratch_) {
    if (invokes_[i].done) continue;  // cancelled by an earlier call this frame
    auto* c = static_cast<Component*>(Resolve(invokes_[i].target));
    if (!c) {
      invokes_[i].done = true;
      anyDone = true;
      continue;
    }
    if (invokes_[i].rate > 0) {
      // Keeps the beat unless it has fallen behind: due at 1.0 with rate 0.5, a run at 1.1 sets
      // 1.5, while a run at 1.7 finds 1.5 already past and sets 2.2. Missed calls are not made up
      // for.
      double next = invokes_[i].due + invokes_[i].rate;
      invokes_[i].due = next <= time_.time ? time_.time + invokes_[i].rate : next;
    } else {
      // Marked before the call, so a method that schedules itself again adds a fresh entry that
      // this mark does not touch.
      invokes_[i].done = true;
      anyDone = true;
    }
    std::string_view method = invokes_[i].method;  // the vector may grow during the call
    c->CallMethod(method);
  }
  // The only place where entries are removed, after the last index has been used. Cancelled ones
  // may stay until a call finishes or the list passes 64.
  if (anyDone || invokes_.size() > 64) std::erase_if(invokes_, [](const PendingInvoke& p) { return p.done; });
}

// ---------------------------------------------------------------------------------------------
// Timed routines

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  // The engine owns the coroutine frame from here on. The entry is added before the first resume,
  // so the routine can already be stopped during its opening stretch.
  Routine::Handle h = routine.release();
  if (!h) return {};
  uint64_t id = ++nextRoutineId_;
  routines_.push_back({id, owner ? owner->id() : ObjectId{}, h, false});
  h.resume();
  if (h.done()) {
    // Searched by id because that first stretch may have started other routines and moved the
    // vector's storage.
    for (auto& r : routines_)
      if (r.id == id && !r.stopped) {
        r.stopped = true;
        routinesDirty_ = true;
      }
  }
  return {id};
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id.value && !r.stopped) {
      // The frame is not destroyed here, since a routine may be stopping itself and would still be
      // running in it. RunRoutines frees it.
      r.stopped = true;
      routinesDirty_ = true;
    }
}

void Engine::StopRoutinesOf(const Component* owner) {
  if (routines_.empty()) return;
  ObjectId oid = owner->id();
  for (auto& r : routines_)
    if (!r.stopped && r.owner == oid) {
      r.stopped = true;
      routinesDirty_ = true;
    }
}

size_t Engine::runningRoutines() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (!r.stopped) ++n;
  return n;
}

void Engine::RunRoutines() {
  // Routines started during this phase lie beyond the count and are first looked at in the next
  // frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    Routine::Handle root = routines_[i].root;
    // Only the innermost child is waiting, so its condition decides. When it ends, its final
    // awaiter carries straight on into the parent.
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None: ready = true; break;
      // A wait begun in frame 10 is ready from frame 11 on, even if it began before this phase of
      // frame 10.
      case WaitKind::NextFrame: ready = time_.frameCount > p.frameOfWait; break;
      case WaitKind::GameTime: ready = time_.time + 1e-9 >= p.wakeAt; break;
      case WaitKind::RealTime: ready = time_.realtimeSinceStartup + 1e-9 >= p.wakeAt; break;
      case WaitKind::Until: ready = !p.until || p.until(); break;
    }
    if (!ready) continue;
    // Cleared before resuming: the resumed stretch records its next wait, and a child that ends
    // may have its frame freed, after which p must not be used.
    p.wait = WaitKind::None;
    p.until = nullptr;
    leaf.resume();
    if (root.done() && !routines_[i].stopped) {
      routines_[i].stopped = true;
      routinesDirty_ = true;
    }
  }
  if (routinesDirty_) {
    routinesDirty_ = false;
    for (auto& r : routines_)
      if (r.stopped && r.root) {
        // Destroying the root also frees awaited children, whose Routine objects live in the
        // parent's frame.
        r.root.destroy();
        r.root = {};
      }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped; });
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

size_t Engine::NextSystemTypeId() {
  // Shared by the whole process and atomic, so each call gives a different number, whichever
  // thread makes it.
  static std::atomic<size_t> next{0};
  return next++;
}

// The order of the phases is what components rely on. Starts are flushed before each hook pass
// that newly running components could join, and removal waits until all hooks of the frame are
// done.
void Engine::Step(double realDelta) {
  g_current = this;
  TimeState& t = time_;
  ++t.frameCount;
  t.realtimeSinceStartup += realDelta;
  // A long stall moves the game by the maximum only: with a maximum of 0.1 and a time scale of
  // 0.5, a 2 second frame gives a deltaTime of 0.05, while real time moves on by 2.
  t.unscaledDeltaTime = std::min(realDelta, t.maximumDeltaTime);
  t.unscaledTime += t.unscaledDeltaTime;
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  input_.BeginFrame(t.frameCount, realDelta);

  FlushStarts();

  // Fixed steps catch fixed time up with game time.
  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  const double frameTime = t.time;
  // With 0.05 gathered and a step of 0.02, two steps run and 0.01 is carried to the next frame.
  // The small tolerance keeps rounding from putting off a step that is due.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunHook(0, Component::kQuietFixed, [](Component* c) { c->FixedUpdate(); });
    // By index: a contact handler may add a system (the first tween of a run does).
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, t.fixedDeltaTime);
    t.inFixedStep = false;
    ++steps;
    FlushStarts();
  }
  // When the step limit was reached, whole steps still owed are dropped and only the fraction is
  // kept; otherwise slow frames would pile up ever more work.
  if (t.fixedAccumulator >= t.fixedDeltaTime) t.fixedAccumulator = std::fmod(t.fixedAccumulator, t.fixedDeltaTime);
  // Game time moves on only after the fixed steps, so jobs, Update, delayed calls and routines see
  // the new time.
  t.time = frameTime + t.deltaTime;

  dispatcher_.Drain();
  FlushStarts();

  RunHook(1, Component::kQuietUpdate, [](Component* c) { c->Update(); });

  RunInvokes();
  RunRoutines();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(*this);

  FlushStarts();
  RunHook(2, Component::kQuietLate, [](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(*this);

  FlushDestroys();
  ProcessSceneLoads();
  // Runs again for whatever the hooks and handlers of the scene changes asked to destroy.
  FlushDestroys();
  CompactRunning();
  // Comes last, so values written by any hook of this frame are in the commit.
  record_->Commit();
}

void Engine::RunFrames(int frames, double realDelta) {
  for (int i = 0; i < frames; ++i) Step(realDelta);
}

// Counts real time, whatever the time scale: 1 second at 0.25 takes four steps. realDelta must be
// above zero, or the end is never reached.
void Engine::RunFor(double seconds, double realDelta) {
  double end = time_.realtimeSinceStartup + seconds - 1e-9;
  while (time_.realtimeSinceStartup < end) Step(realDelta);
}

void Engine::ReplaceRecord(std::unique_ptr<RecordStore> record) {
  if (record_) record_->Commit();
  record_ = std::move(record);
  // Without a store given, an empty one in memory takes its place, because Step uses record_
  // without a check.
  if (!record_) record_ = RecordStore::OpenInMemory();
}

void Engine::Announce(std::string line) {
  if (announcements_.size() > 5000) announcements_.erase(announcements_.begin(), announcements_.begin() + 2500);
  if (announcer_) announcer_(line);
  announcements_.push_back(std::move(line));
}

// ---------------------------------------------------------------------------------------------
// Facades

namespace Time {
// During a fixed step this reads the fixed clock, and deltaTime below the fixed step, so the same
// code works from FixedUpdate and Update.
double time() {
  auto& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float deltaTime() {
  auto& t = Engine::Current().time();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
double unscaledTime() { return Engine::Current().time().unscaledTime; }
float unscaledDeltaTime() { return static_cast<float>(Engine::Current().time().unscaledDeltaTime); }
double realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
double fixedTime() { return Engine::Current().time().fixedTime; }
float fixedDeltaTime() { return static_cast<float>(Engine::Current().time().fixedDeltaTime); }
float timeScale() { return static_cast<float>(Engine::Current().time().timeScale); }
// A negative scale becomes 0, which pauses game time, so time never runs backwards.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.f, scale); }
uint64_t frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time

namespace PlayerRecord {
int GetInt(std::string_view key, int defaultValue) { return Engine::Current().record().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) {
  return Engine::Current().record().GetFloat(key, defaultValue);
}
void SetInt(std::string_view key, int value) { Engine::Current().record().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Engine::Current().record().SetFloat(key, value); }
bool HasKey(std::string_view key) { return Engine::Current().record().HasKey(key); }
void DeleteKey(std::string_view key) { Engine::Current().record().DeleteKey(key); }
void DeleteAll() { Engine::Current().record().DeleteAll(); }
// Only asks for a sync; Step commits the record at the end of every frame whether or not this was
// called.
void Save() { Engine::Current().record().RequestSync(); }
}  // namespace PlayerRecord

}  // namespace pd
