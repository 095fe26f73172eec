/*
 * Steps an engine by hand and compares the callbacks its objects receive with the sequence
 * expected. Probes write hook names into one log owned by the fixture, so calls on several objects
 * read as a single order. Awake, OnEnable and OnDisable follow at once from adding, activating or
 * enabling, while Start and the updates need a frame, and destruction and scene loads wait for the
 * end of one. That is why the tests run frames before checking the latter group. Lookup by name
 * and transform composition are checked without any frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

// Records every callback as "name:Hook".
std::vector<std::string>* g_log = nullptr;

// Lifecycle hooks go into the shared log, but the per-frame ones are only counted, so running
// several frames doesn't flood the sequences being compared. Update joins the log when logUpdates
// is set.
class Probe : public Component {
 public:
  std::string label;
  explicit Probe(std::string l = "p") : label(std::move(l)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { ++pings; }
  void Add(int n) { pings += n; }
  const MethodTable& Methods() const override {
    static const MethodTable table(&Component::Methods(), {{"Ping", &Probe::Ping}, {"Add", &Probe::Add}});
    return table;
  }
  int updates = 0, fixedUpdates = 0, lateUpdates = 0, pings = 0;
  bool logUpdates = false;

 private:
  void Note(const char* hook) {
    if (g_log) g_log->push_back(label + ":" + hook);
  }
};

class Lifecycle : public EngineTest {
 protected:
  Lifecycle() { g_log = &log; }
  // Runs before the log member and the EngineTest base are destroyed. Clearing the pointer here
  // keeps callbacks fired while the engine is torn down from writing into a vector that no longer
  // exists.
  ~Lifecycle() override { g_log = nullptr; }
  std::vector<std::string> log;
};

TEST_F(Lifecycle, OrderOfFirstFrame) {
  GameObject* go = Make("a");
  auto* p = go->AddComponent<Probe>("a");
  p->logUpdates = true;
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(Lifecycle, BuildScopeAwakesAfterWiringParentsFirst) {
  {
    // Holds back Awake and OnEnable until the scope closes. The child's probe is added first on
    // purpose: the expected log still starts with the parent, so waking follows the hierarchy and
    // not the order of adding.
    Engine::BuildScope scope(engine());
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent);
    child->AddComponent<Probe>("child");
    parent->AddComponent<Probe>("parent");
    EXPECT_TRUE(log.empty()) << "nothing wakes inside a build";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(Lifecycle, ActivationCascadesAndInactiveObjectsGetNoCallbacks) {
  GameObject* root = Make("root");
  GameObject* mid = Make("mid", root);
  GameObject* leaf = Make("leaf", mid);
  auto* p = leaf->AddComponent<Probe>("leaf");
  RunFrames(1);
  log.clear();

  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:OnDisable"}));
  int updates = p->updates, fixed = p->fixedUpdates, late = p->lateUpdates;
  RunFrames(5);
  EXPECT_EQ(p->updates, updates);
  EXPECT_EQ(p->fixedUpdates, fixed);
  EXPECT_EQ(p->lateUpdates, late);

  // An object inactive by itself stays inactive when its parent comes back.
  mid->SetActive(false);
  // The probe is already down when mid is switched off, so no second OnDisable is logged. Bringing
  // root back changes nothing for the leaf either, as mid still blocks it; only mid's own
  // activation gives the single OnEnable.
  root->SetActive(true);
  EXPECT_FALSE(leaf->activeInHierarchy());
  mid->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:OnDisable", "leaf:OnEnable"}));
}

// Awake depends on the object being active, OnEnable and Start on the component being enabled as
// well. Activating the object with a disabled probe therefore logs Awake alone, and the other two
// follow once it is enabled and a frame runs.
TEST_F(Lifecycle, AwakeWaitsForFirstActivationAndRunsForDisabledComponent) {
  GameObject* go = Make("a");
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>("a");
  p->SetEnabled(false);
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake"}));
  RunFrames(1);
  EXPECT_EQ(p->updates, 0);
  p->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start"}));
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefReadsEmpty) {
  GameObject* parent = Make("parent");
  GameObject* child = Make("child", parent);
  auto* p = child->AddComponent<Probe>("child");
  Ref<Probe> ref(p);
  Ref<GameObject> childRef(child);
  RunFrames(1);
  log.clear();

  Destroy(parent);
  EXPECT_TRUE(ref) << "still valid until the end of the frame";
  EXPECT_EQ(engine().Find("child"), child);
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(engine().Find("child"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));

  // A new object in the freed slot is not reachable through the old handle.
  Make("fresh")->AddComponent<Probe>("fresh");
  EXPECT_FALSE(ref);
}

// Going down, it turns its neighbours back on and leaves something behind, as a driver leaving
// the seat turns his body back on.
class Rekindler : public Component {
 public:
  // A Ref and not a plain pointer, because the probe may be destroyed before this component goes
  // down; the Ref then reads empty and OnDisable skips it.
  Ref<Probe> neighbour;
  void OnDisable() override {
    if (neighbour) {
      // Switching off first makes the switch back on a real change even if the probe is still
      // enabled.
      neighbour->SetEnabled(false);
      neighbour->SetEnabled(true);
    }
    GameObject* spark = engine().CreateObject("spark", gameObject());
    spark->AddComponent<Probe>("spark");
    engine().CreateObject("ember")->AddComponent<Probe>("ember");
    SetEnabled(true);
  }
};

TEST_F(Lifecycle, WhatGoesDownNeverRunsAgainAndTakesWhatItsCallbacksMade) {
  engine().RegisterScene("A", [](Engine& e) {
    GameObject* a = e.CreateObject("a");
    auto* probe = a->AddComponent<Probe>("a");
    e.CreateObject("b")->AddComponent<Rekindler>()->neighbour = probe;  // a later root than its neighbour
    a->AddComponent<Rekindler>()->neighbour = probe;
  });
  engine().RegisterScene("B", [](Engine& e) { e.CreateObject("b")->AddComponent<Probe>("next"); });
  for (bool wholeScene : {false, true}) {
    SCOPED_TRACE(wholeScene ? "scene change" : "destroy");
    // Cleared before the load, so the log holds the one OnEnable that loading A causes. A count of
    // 2 below would mean the probe was revived on its way down.
    log.clear();
    engine().LoadScene("A");
    RunFrames(1);
    if (wholeScene) {
      engine().LoadScene("B");
    } else {
      Destroy(engine().Find("a"));
      Destroy(engine().Find("b"));
    }
    RunFrames(2);
    EXPECT_EQ(engine().Find("a"), nullptr);
    EXPECT_EQ(engine().Find("spark"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:OnEnable"), 1) << "never enabled again on its way out";
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:OnDisable"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "spark:Awake"), 0) << "a child made while its parent goes down never wakes";
    size_t running = 0;
    // Recounts the running components from the live objects. A component revived or dropped
    // without the engine's own counter following would make the two numbers differ.
    for (GameObject* go : engine().objects())
      for (auto& c : go->components()) running += c->isActiveAndEnabled() ? 1 : 0;
    EXPECT_EQ(engine().runningComponents(), running);
    if (wholeScene) {
      EXPECT_EQ(engine().Find("ember"), nullptr) << "made in the scene while it went down";
      // This is the b that scene B creates; the one from scene A went down with its scene.
      EXPECT_NE(engine().Find("b"), nullptr);
    }
  }
}

TEST_F(Lifecycle, FindsByNameAndPathActiveFirst) {
  GameObject* a1 = Make("a");
  a1->SetActive(false);
  GameObject* a2 = Make("a");
  Make("b", a1);
  EXPECT_EQ(engine().Find("a"), a2);
  a2->SetActive(false);
  EXPECT_EQ(engine().Find("a"), a1);
  // Both objects named a are inactive now and only a1 has a child b, so the path search may not
  // stop at the first a without one.
  EXPECT_EQ(engine().Find("a/b")->transform().parent()->gameObject(), a1);
  EXPECT_EQ(engine().Find("nope"), nullptr);
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
  GameObject* parent = Make("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* child = Make("child", parent);
  child->transform().SetLocalPosition({0, 0, 1});
  // A yaw of 90 degrees turns the child's local (0, 0, 1) into (1, 0, 0); added to the parent's
  // (10, 0, 0) this gives x = 11 and z = 0.
  Vector3 w = child->transform().position();
  EXPECT_NEAR(w.x, 11, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  // Passing true keeps the world pose, so the child takes over the parent's 90 degree yaw as its
  // own.
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 11, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace pd::testing
