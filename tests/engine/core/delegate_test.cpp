/*
 * Checks the rules for adding, removing and raising handlers on a delegate. Handlers append to a
 * trace or bump a counter, so a test reads both which ones ran and in what order. Removal goes by
 * target and method, by token or by a scoped connection, and the tests cover each while also
 * changing the list during a raise and from another thread. Targets that are engine objects need a
 * TestWorld, because their lifetime decides whether they are called.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "support/test_world.h"

using engine::Delegate;

namespace {

// A free function has no target to carry the trace, so it writes through this pointer. SetUp
// points it at the current fixture's vector, and it is valid only while that fixture lives.
std::vector<std::string>* g_trace = nullptr;
void FreeHandler(int v) { g_trace->push_back("free " + std::to_string(v)); }

// Two methods with the same signature let a test tell whether removal compares the method as well
// as the target.
struct Plain {
  std::vector<std::string>* trace;
  std::string name;
  void On(int v) { trace->push_back(name + " " + std::to_string(v)); }
  void Other(int v) { trace->push_back(name + " other " + std::to_string(v)); }
};

class Delegates : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  std::vector<std::string> trace;
};

// The list is a.On, b.On, a.On, a.Other; removing a.On drops the third entry, so the first keeps
// its place. The second removal of a.On then leaves b.On, a.Other and the free function, in the
// order they were added.
TEST_F(Delegates, IdentityIsTargetAndMethod_DoubleAddRunsTwice_RemoveTakesTheLastEqual) {
  Delegate<int> d;
  Plain a{&trace, "a"}, b{&trace, "b"};
  d.Add(&a, &Plain::On);
  d.Add(&b, &Plain::On);
  d.Add(&a, &Plain::On);
  d.Add(&a, &Plain::Other);
  d.Remove(&a, &Plain::On);  // the last (a, On)
  d.Raise(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a 1", "b 1", "a other 1"}));
  trace.clear();
  d.Remove(&b, &Plain::Other);  // not there: nothing changes
  d.Add(&FreeHandler);
  d.Remove(&a, &Plain::On);
  d.Raise(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"b 2", "a other 2", "free 2"}));
}

TEST_F(Delegates, RaiseRunsASnapshot) {
  Delegate<> d;
  // Declared ahead and captured by reference, because its token exists only after the handler that
  // uses it has been added.
  engine::Delegate<>::Token second = 0;
  d.Add([&] {
    trace.push_back("first");
    d.Remove(second);
    d.Add([&] { trace.push_back("added meanwhile"); });
  });
  second = d.Add([&] { trace.push_back("second"); });
  // The second handler still runs although the first has just removed it, and the one added
  // meanwhile waits. Both changes show in the next raise.
  d.Raise();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
  trace.clear();
  d.Raise();
  EXPECT_EQ(trace[0], "first");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "second"), 0);
}

TEST_F(Delegates, AThrowStopsTheRestAndReachesTheRaiser) {
  Delegate<> d;
  d.Add([] { throw std::runtime_error("x"); });
  d.Add([&] { trace.push_back("after"); });
  EXPECT_THROW(d.Raise(), std::runtime_error);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Delegates, ScopedConnectionRemovesItsHandler) {
  Delegate<int> d;
  {
    // The connection ends with this block, and its destructor removes the handler.
    auto c = d.Connect([&](int v) { trace.push_back(std::to_string(v)); });
    EXPECT_TRUE(d.HasHandlers());
    d.Raise(1);
  }
  EXPECT_FALSE(d.HasHandlers());
  d.Raise(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"1"}));
}

TEST_F(Delegates, AConnectionThatOutlivesItsDelegateDisconnectsSafely) {
  engine::ScopedConnection c;
  {
    auto d = std::make_unique<Delegate<int>>();
    c = d->Connect([&](int v) { trace.push_back(std::to_string(v)); });
    d->Raise(1);
  }
  // Still true after the delegate is gone: it tells that Disconnect has not been called, not that
  // the delegate lives.
  EXPECT_TRUE(c.Connected());
  c.Disconnect();  // the delegate's memory is gone: this must not touch it
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(trace, (std::vector<std::string>{"1"}));
}

struct Listener : engine::Behaviour {
  int calls = 0;
  void On(int) { ++calls; }
};

TEST_F(Delegates, EngineObjectTargetsAreSkippedOnceGone) {
  testing_support::TestWorld world;
  Delegate<int> d;
  auto* l = engine::SceneObject::Create("l")->AddComponent<Listener>();
  d.Add(l, &Listener::On);
  d.Raise(1);
  EXPECT_EQ(l->calls, 1);
  // No frame is stepped after this, so reading the counter through the raw pointer below stays
  // valid. A step here would free the listener.
  engine::Destroy(l->sceneObject());
  d.Raise(2);  // memory is still there until the pass; the handle says gone
  EXPECT_EQ(l->calls, 1);
}

// One thread keeps changing the list while the other raises. The permanent handler must run once
// per raise, so the sum is exactly 2000 if no raise misses or repeats it.
TEST(DelegateThreads, ConcurrentAddRemoveAndRaiseStayConsistent) {
  Delegate<int> d;
  std::atomic<int> sum{0};
  auto keep = d.Connect([&](int v) { sum += v; });
  std::thread adder([&] {
    for (int i = 0; i < 2000; ++i) {
      auto t = d.Add([](int) {});
      d.Remove(t);
    }
  });
  for (int i = 0; i < 2000; ++i) d.Raise(1);
  // Joined before counting, so the temporary handlers are gone and just the permanent one is left.
  adder.join();
  EXPECT_EQ(sum.load(), 2000);
  EXPECT_EQ(d.Count(), 1u);
}

}  // namespace
