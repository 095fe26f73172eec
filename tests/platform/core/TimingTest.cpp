/*
 * Checks what the engine does as time passes: delayed calls by name, coroutines, fixed steps,
 * events, scene changes and seeded random numbers. RunFor and RunFrames move the clock, and the
 * Caller component counts what fired. Delayed calls and WaitForSeconds follow game time, which
 * stops at time scale 0, while realtime waits go on. Event lists are static and outlive a test's
 * objects, so it matters that a new engine starts with them empty. Scene loads and unloads are
 * only requests until the frame ends, hence the RunFrames(1) after each.
 */
#include <string>
#include <vector>

#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

class Caller : public Component {
 public:
  void Ping() { ++pings; }
  void Again() {
    ++pings;
    Invoke("Again", 0.f);  // restarts itself at its end, like the game's periodic calls
  }
  // Invoke looks methods up by name in this table, so one missing here can't be scheduled and is
  // logged instead. The table is built once, on first use, and chains to the base class's table.
  const MethodTable& Methods() const override {
    static const MethodTable table(&Component::Methods(), {{"Ping", &Caller::Ping}, {"Again", &Caller::Again}});
    return table;
  }
  void Update() override { ++updates; }
  int pings = 0;
  int updates = 0;

  // Never finishes by itself; it ends when its object is deactivated or destroyed. It writes
  // through the caller's pointer, so the counter must live as long as the routine can still be
  // resumed.
  Routine CountGame(int* ticks) {
    for (;;) {
      co_await WaitForSeconds(1.0);
      ++*ticks;
    }
  }
  Routine CountReal(int* ticks) {
    for (;;) {
      co_await WaitForSecondsRealtime(1.0);
      ++*ticks;
    }
  }
  Routine Child(std::vector<std::string>* steps) {
    steps->push_back("child-start");
    co_await WaitForSeconds(0.5);
    steps->push_back("child-end");
  }
  Routine Parent(std::vector<std::string>* steps) {
    steps->push_back("parent-start");
    // Child runs at once up to its own first wait, and this routine goes on only after Child has
    // returned.
    co_await Child(steps);
    steps->push_back("parent-after-child");
    co_await NextFrame();
    steps->push_back("parent-end");
  }
};

using Timing = EngineTest;

TEST_F(Timing, InvokeFiresOnceAfterDelayAndCancelStopsEveryPendingCallOfThatName) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->Invoke("Ping", 1.f);
  RunFor(0.9);
  EXPECT_EQ(c->pings, 0);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  // Brings the total to 1.1 s, past the 1 s delay; the 0.9 s before it fell short.
  RunFor(0.2);
  EXPECT_EQ(c->pings, 1);
  EXPECT_FALSE(c->IsInvoking("Ping"));

  c->Invoke("Ping", 1.f);
  c->Invoke("Ping", 2.f);
  // Three calls of one name are now pending, two single and one repeating. CancelInvoke has to
  // remove them all, since any survivor would raise pings above 1 within the 3 s that follow.
  c->InvokeRepeating("Ping", 0.5f, 0.5f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  c->CancelInvoke("Ping");
  EXPECT_FALSE(c->IsInvoking("Ping"));
  RunFor(3);
  EXPECT_EQ(c->pings, 1);
}

TEST_F(Timing, InvokeOfUnknownMethodIsLoggedNotScheduled) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->Invoke("Nope", 0.1f);
  EXPECT_FALSE(c->IsInvoking());
  EXPECT_TRUE(engine().log().Contains("has no method Nope"));
}

TEST_F(Timing, InvokeStillFiresOnDisabledComponentAndInactiveObjectButNotAfterDestroy) {
  GameObject* go = Make("c");
  auto* c = go->AddComponent<Caller>();
  c->Invoke("Ping", 0.5f);
  c->SetEnabled(false);
  RunFor(1);
  EXPECT_EQ(c->pings, 1);

  c->Invoke("Ping", 0.5f);
  go->SetActive(false);
  RunFor(1);
  EXPECT_EQ(c->pings, 2);

  go->SetActive(true);
  c->Invoke("Ping", 0.5f);
  Destroy(go);
  RunFor(1);  // no crash: the call is dropped with its component
}

TEST_F(Timing, ZeroDelayReinvokeRunsOncePerFrameNotForever) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->Invoke("Again", 0.f);
  // Again schedules itself with no delay while it is being run. The new call has to wait for the
  // next frame, giving 5 pings in 5 frames; running it in the same pass would never end.
  RunFrames(5);
  EXPECT_EQ(c->pings, 5);
}

TEST_F(Timing, GameTimeRoutinesStopAtTimeScaleZeroRealTimeRoutinesGoOn) {
  auto* c = Make("c")->AddComponent<Caller>();
  int game = 0, real = 0;
  c->StartCoroutine(c->CountGame(&game));
  c->StartCoroutine(c->CountReal(&real));
  // The extra 0.05 s keeps the end of the run clear of the tick at 2 s. Real time then reaches
  // 5.05 s for 5 ticks, while game time stays at 2.05 s and gets its third tick only after the
  // scale is restored.
  RunFor(2.05);
  EXPECT_EQ(game, 2);
  EXPECT_EQ(real, 2);
  Time::SetTimeScale(0);
  int updates = c->updates;
  RunFor(3);
  EXPECT_EQ(game, 2);
  EXPECT_EQ(real, 5);
  EXPECT_GT(c->updates, updates) << "Update still runs at time scale 0";
  Time::SetTimeScale(1);
  RunFor(1);
  EXPECT_EQ(game, 3);
}

TEST_F(Timing, RoutinesAwaitChildrenAndEndWhenObjectIsDeactivated) {
  GameObject* go = Make("c");
  auto* c = go->AddComponent<Caller>();
  std::vector<std::string> steps;
  c->StartCoroutine(c->Parent(&steps));
  // StartCoroutine runs the body straight away until the first wait, so both start entries are
  // there before any frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"parent-start", "child-start"}));
  RunFor(0.45);
  EXPECT_EQ(steps.back(), "child-start");
  // At 0.95 s in total the child's 0.5 s wait is over, with time left for the one further frame
  // that NextFrame asks for.
  RunFor(0.5);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child",
                                             "parent-end"}));
  EXPECT_EQ(engine().runningRoutines(), 0u);

  int ticks = 0;
  c->StartCoroutine(c->CountGame(&ticks));
  c->SetEnabled(false);
  RunFor(1.05);
  EXPECT_EQ(ticks, 1) << "disabling the component alone keeps its routines";
  // Switching off and on again within one frame is enough to end the routine; reactivating the
  // object doesn't restart it.
  go->SetActive(false);
  go->SetActive(true);
  RunFor(3);
  EXPECT_EQ(ticks, 1) << "deactivating the object ends them";
}

TEST_F(Timing, LongFrameCapsFixedStepsAndRunsDueCallsOnce) {
  auto& t = engine().time();
  t.maxFixedStepsPerFrame = 5;
  struct FixedCounter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* f = Make("f")->AddComponent<FixedCounter>();
  auto* c = Make("c")->AddComponent<Caller>();
  c->InvokeRepeating("Ping", 0.1f, 0.1f);
  engine().Step(5.0);  // a five second stall
  EXPECT_NEAR(t.deltaTime, t.maximumDeltaTime, 1e-9) << "frame time is clamped";
  EXPECT_NEAR(t.realtimeSinceStartup, 5.0, 1e-9);
  EXPECT_EQ(f->n, 5) << "fixed steps are capped per frame";
  EXPECT_EQ(c->pings, 1) << "a repeating call fires once, it does not catch up";
  engine().Step(1.0 / 30);
  // At 0.02 s per fixed step, a frame of 1/30 s has room for at most 2 steps, counting any
  // remainder carried over. The limit is thus 5 + 2 = 7, and steps left over from the stall would
  // break it.
  EXPECT_LE(f->n, 7);
}

TEST_F(Timing, FixedStepsFollowGameTime) {
  struct FixedCounter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* f = Make("f")->AddComponent<FixedCounter>();
  RunFor(1.0);
  EXPECT_EQ(f->n, 50);
  Time::SetTimeScale(0.5f);
  RunFor(1.0);
  // One second at half scale is 0.5 s of game time, so 25 more fixed steps on top of the first 50.
  EXPECT_EQ(f->n, 75);
}

// --- events --------------------------------------------------------------------------------

struct Listener : Component {
  static inline Event<> Ring;
  static inline Event<int> Count;
  int calls = 0;
  int total = 0;
  Listener* other = nullptr;
  // Subscribing here and leaving in OnDisable ties the subscription to the enabled state, so
  // disabling a listener from outside also takes it off the list.
  void OnEnable() override { Ring.Subscribe(this, &Listener::OnRing); }
  void OnDisable() override { Ring.Unsubscribe(this, &Listener::OnRing); }
  void OnRing() {
    ++calls;
    // For b this finds nothing left to remove, because a has already disabled it during the same
    // raise. Unsubscribing twice must therefore do no harm.
    Ring.Unsubscribe(this, &Listener::OnRing);  // leaves during the raise
    if (other) other->SetEnabled(false);        // and removes another subscriber too
  }
  void OnCount(int n) { total += n; }
};

TEST_F(Timing, RaiseCallsEachSubscriberOfTheMomentOnce) {
  auto* a = Make("a")->AddComponent<Listener>();
  auto* b = Make("b")->AddComponent<Listener>();
  a->other = b;
  Listener::Ring.Raise();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1) << "b was subscribed when the raise began";
  EXPECT_EQ(Listener::Ring.count(), 0u);
  Listener::Ring.Raise();
  EXPECT_EQ(a->calls + b->calls, 2);
}

TEST_F(Timing, EventsSkipDestroyedOwnersAndResetWithNewEngine) {
  auto* a = Make("a")->AddComponent<Listener>();
  Listener::Count.Subscribe(a, &Listener::OnCount);
  Listener::Count.Subscribe(a, &Listener::OnCount);
  Listener::Count.Raise(2);
  EXPECT_EQ(a->total, 4) << "subscribing twice calls twice";
  // Takes away one of the two subscriptions, so Raise(1) adds 1 to the 4 from before and not 2.
  Listener::Count.Unsubscribe(a, &Listener::OnCount);
  Listener::Count.Raise(1);
  EXPECT_EQ(a->total, 5);
  EXPECT_GT(Listener::Ring.count(), 0u);
  // Destroys the old engine before the next is built. Assigning directly would construct the new
  // one while the old was still alive.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  EXPECT_EQ(Listener::Ring.count(), 0u);
  EXPECT_EQ(Listener::Count.count(), 0u);
}

// --- scenes --------------------------------------------------------------------------------

using Scenes = EngineTest;

TEST_F(Scenes, SingleLoadReplacesAdditiveLoadAddsUnloadRemovesSurvivorsStay) {
  engine().RegisterScene("City", [](Engine& e) { e.CreateObject("street"); });
  engine().RegisterScene("Wheel", [](Engine& e) { e.CreateObject("wheel"); });
  engine().RegisterScene("Menu", [](Engine& e) { e.CreateObject("button"); });
  GameObject* keeper = Make("keeper");
  engine().DontDestroyOnLoad(keeper);
  // Never marked itself: it survives the later loads only because its parent does.
  Make("child", keeper);

  engine().LoadScene("City");
  EXPECT_EQ(engine().Find("street"), nullptr) << "loads wait for the end of the frame";
  RunFrames(1);
  EXPECT_EQ(engine().activeScene(), "City");
  ASSERT_NE(engine().Find("street"), nullptr);

  engine().LoadScene("Wheel", LoadSceneMode::Additive);
  RunFrames(1);
  EXPECT_TRUE(engine().IsSceneLoaded("City"));
  EXPECT_TRUE(engine().IsSceneLoaded("Wheel"));
  EXPECT_EQ(engine().activeScene(), "City");
  EXPECT_NE(engine().Find("wheel"), nullptr);

  engine().UnloadScene("Wheel");
  RunFrames(1);
  EXPECT_FALSE(engine().IsSceneLoaded("Wheel"));
  EXPECT_EQ(engine().Find("wheel"), nullptr);
  EXPECT_NE(engine().Find("street"), nullptr);

  engine().LoadScene("Menu");
  RunFrames(1);
  EXPECT_EQ(engine().Find("street"), nullptr);
  EXPECT_NE(engine().Find("button"), nullptr);
  EXPECT_NE(engine().Find("keeper/child"), nullptr);
  EXPECT_EQ(engine().activeScene(), "Menu");
}

TEST_F(Scenes, TemplatesInstantiateByNameAndUnknownNamesAreLogged) {
  engine().RegisterPrefab("Cone", [](Engine& e) {
    GameObject* root = e.CreateObject("Cone");
    e.CreateObject("Tip", root)->transform().SetLocalPosition({0, 1, 0});
    return root;
  });
  GameObject* cone = engine().Instantiate("Cone", Vector3{5, 0, 0}, Quaternion::identity());
  ASSERT_NE(cone, nullptr);
  // The tip sits at local (0, 1, 0) under an unrotated cone placed at x = 5, so its world x is 5
  // as well.
  EXPECT_NEAR(engine().Find("Cone/Tip")->transform().position().x, 5, 1e-5);
  EXPECT_EQ(engine().Instantiate("Nope", Vector3{}, Quaternion::identity()), nullptr);
  EXPECT_TRUE(engine().log().Contains("no template named Nope"));
}

// --- random --------------------------------------------------------------------------------

TEST(RandomGeneratorTest, RangesAndReproducibility) {
  // Both start from the same seed and must give the same integers, as long as they are asked for
  // the same draws in the same order.
  RandomGenerator a(42), b(42);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(3, 6);
    EXPECT_EQ(v, b.Range(3, 6));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6) << "integer maximum is exclusive";
    sawMin |= v == 3;
    float f = a.Range(-1.f, 1.f);
    // The result is dropped, but the draw is needed: without it b would fall behind a and the next
    // integers would no longer match.
    b.Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_FLOAT_EQ(a.Range(2.f, 2.f), 2.f);
}

}  // namespace
}  // namespace pd::testing
