// Events under the churn the game puts them through: vehicles leaving and rejoining their pools
// subscribe and unsubscribe every time, often from inside a handler of the very event.
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "platform/debug/AllocationCounter.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

struct Ear : Component {
  static inline Event<int> Bell;
  std::string log;  // what this ear heard, one letter per call
  char name = '?';
  Ear* drop = nullptr;    // unsubscribes this other ear when rung
  Ear* adopt = nullptr;   // subscribes this other ear when next rung
  bool rejoin = false;    // leaves and joins again when rung (a vehicle going back and out)
  bool reraise = false;   // rings the bell again from inside, once
  void Heard(int n) {
    log += name;
    log += std::to_string(n);
    if (rejoin) {
      Bell.Unsubscribe(this, &Ear::Heard);
      Bell.Subscribe(this, &Ear::Heard);
    }
    if (drop) Bell.Unsubscribe(drop, &Ear::Heard);
    if (adopt) Bell.Subscribe(std::exchange(adopt, nullptr), &Ear::Heard);
    if (reraise) {
      reraise = false;
      Bell.Raise(n + 1);
    }
  }
};

class EventTest : public EngineTest {
 protected:
  Ear* MakeEar(char name) {
    Ear* e = Make(std::string(1, name).c_str())->AddComponent<Ear>();
    e->name = name;
    return e;
  }
};

TEST_F(EventTest, HandlersThatJoinOrLeaveDuringARaiseAffectOnlyTheNextOne) {
  Ear* a = MakeEar('a');
  Ear* b = MakeEar('b');
  Ear* c = MakeEar('c');
  Ear* late = MakeEar('l');
  a->rejoin = true;  // moves to the back of the list
  b->drop = c;       // c was subscribed when the raise began, so it still hears this one
  b->adopt = late;
  for (Ear* e : {a, b, c}) Ear::Bell.Subscribe(e, &Ear::Heard);

  Ear::Bell.Raise(1);
  EXPECT_EQ(a->log + b->log + c->log + late->log, "a1b1c1");
  EXPECT_EQ(Ear::Bell.count(), 3u) << "a again, b and the late one";

  Ear::Bell.Raise(2);
  EXPECT_EQ(a->log, "a1a2");
  EXPECT_EQ(b->log, "b1b2");
  EXPECT_EQ(c->log, "c1") << "c left during the first raise";
  EXPECT_EQ(late->log, "l2");

  // Order after the rejoin: b, the late one, a.
  a->log = b->log = late->log = "";
  a->rejoin = false;
  Ear::Bell.Raise(3);
  EXPECT_EQ(b->log + late->log + a->log, "b3l3a3");
}

TEST_F(EventTest, ARaiseInsideARaiseSeesTheListOfItsOwnStart) {
  Ear* a = MakeEar('a');
  Ear* b = MakeEar('b');
  Ear* late = MakeEar('l');
  a->adopt = late;  // joins before the inner raise begins
  a->reraise = true;
  b->drop = a;      // leaves in the inner raise, after the outer one already called it
  Ear::Bell.Subscribe(a, &Ear::Heard);
  Ear::Bell.Subscribe(b, &Ear::Heard);
  Ear::Bell.Raise(1);
  EXPECT_EQ(a->log, "a1a2") << "outer, then inner";
  EXPECT_EQ(b->log, "b2b1") << "the inner raise ran inside a's call, before b's outer one";
  EXPECT_EQ(late->log, "l2") << "joined after the outer raise began";
  EXPECT_EQ(Ear::Bell.count(), 2u);
}

// Many joins during a raise move the list while a handler is running; a free handler that leaves
// during its own call must stay callable to its end (both are checked by the sanitizer build).
TEST_F(EventTest, TheListMayGrowAndFreeHandlersLeaveWhileRunning) {
  Event<> tick;
  int other = 0;
  int calls = 0;
  std::string big(100, 'x');   // a capture too big for std::function's inline storage
  tick.Subscribe(&calls, [&tick, &calls, &other, big] {
    for (int i = 0; i < 200; ++i) tick.Subscribe(&other, [&calls] { calls += 1000; }, i + 1);
    tick.Unsubscribe(&calls);
    calls += static_cast<int>(big.size());
  });
  tick.Raise();
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(tick.count(), 200u);
  tick.UnsubscribeAll(&other);
  EXPECT_TRUE(tick.empty());
}

TEST_F(EventTest, DestroyedOwnersAreSkippedAndNewEngineClearsEvenMidRaise) {
  Ear* a = MakeEar('a');
  Ear* b = MakeEar('b');
  Ear::Bell.Subscribe(a, &Ear::Heard);
  Ear::Bell.Subscribe(b, &Ear::Heard);
  engine().Destroy(a->gameObject());
  RunFrames(1);
  Ear::Bell.Raise(1);
  EXPECT_EQ(b->log, "b1");

  Event<> reset;
  int after = 0;
  reset.Subscribe(&after, [&reset] { reset.Clear(); });
  reset.Subscribe(&reset, [&after] { ++after; });
  reset.Raise();
  EXPECT_EQ(after, 1) << "cleared during the raise, still subscribed when it began";
  EXPECT_TRUE(reset.empty());
  reset.Raise();
  EXPECT_EQ(after, 1);
}

TEST_F(EventTest, PoolChurnAllocatesNothingOnceTheListHasItsSize) {
  std::array<Ear*, 40> ears{};
  for (size_t i = 0; i < ears.size(); ++i) ears[i] = MakeEar(static_cast<char>('A' + i % 26));
  auto churn = [&] {
    for (Ear* e : ears) Ear::Bell.Subscribe(e, &Ear::Heard);
    ears[3]->rejoin = true;
    Ear::Bell.Raise(0);
    ears[3]->rejoin = false;
    for (size_t i = 0; i < ears.size(); i += 2) Ear::Bell.Unsubscribe(ears[i], &Ear::Heard);
    Ear::Bell.Raise(0);
    for (Ear* e : ears) Ear::Bell.UnsubscribeAll(e);
    for (Ear* e : ears) e->log.clear();
  };
  for (Ear* e : ears) e->log.reserve(64);
  churn();
  const long before = AllocationCounter::Count();
  for (int round = 0; round < 20; ++round) churn();
  EXPECT_EQ(AllocationCounter::Count() - before, 0);
  EXPECT_TRUE(Ear::Bell.empty());
}

TEST_F(EventTest, AWorkerMaySubscribeWhileTheMainThreadRaises) {
  Event<> tick;
  std::atomic<int> calls{0};
  static constexpr int kWorkerSubscriptions = 500;
  std::array<int, kWorkerSubscriptions> owners{};
  std::thread worker([&] {
    for (int& o : owners) tick.Subscribe(&o, [&calls] { ++calls; });
  });
  while (tick.count() < owners.size()) tick.Raise();
  worker.join();
  calls = 0;
  tick.Raise();
  EXPECT_EQ(calls.load(), kWorkerSubscriptions);
}

}  // namespace
}  // namespace pd::testing
