/*
 * Pins down the life cycle of two kinds of singleton and the main-thread and type checks of
 * STools. Scene singletons live as components in a test world: Instance finds or creates one, and
 * destroying a component of the type changes what later calls return. Plain singletons are
 * ordinary objects kept in statics, so their tests reset them to avoid handing an instance on.
 * Several small classes count their OnInit runs or throw on purpose, which shows what remains
 * after a failure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "framework/LVSingleton.h"
#include "framework/STools.h"
#include "framework/SceneSingleton.h"
#include "support/test_world.h"

namespace {

namespace detail_ns {
// Sits in a nested namespace so that the expected object name "[AudioDesk]" proves that the
// qualifiers are stripped.
class AudioDesk : public SceneSingleton<AudioDesk> {
 public:
  int inits = 0;

 protected:
  void OnInit() override { ++inits; }
};
}  // namespace detail_ns
using detail_ns::AudioDesk;

class SceneBound : public SceneSingleton<SceneBound> {
 public:
  bool ShouldAutoMarkDontDestroyOnLoad() const override { return false; }

 protected:
  void OnInit() override {}
};

class ThrowingInit : public SceneSingleton<ThrowingInit> {
 public:
  int inits = 0;

 protected:
  void OnInit() override {
    // Counted before the throw, so a second run would show up as 2.
    ++inits;
    throw std::runtime_error("init failed");
  }
};

class SceneSingletons : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(SceneSingletons, CreatedOnDemandOnABracketedObjectNamedAfterTheShortClassName) {
  AudioDesk* desk = AudioDesk::Instance();
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->sceneObject()->name(), "[AudioDesk]");
  EXPECT_EQ(desk->inits, 1);
  // A second call returns the same component and does not run OnInit again.
  EXPECT_EQ(AudioDesk::Instance(), desk);
  EXPECT_TRUE(desk->sceneObject()->scene()->IsPersistent()) << "kept across scene changes";
  desk->Init();  // the start-up pattern: Instance, then Init
  EXPECT_EQ(desk->inits, 1);
}

TEST_F(SceneSingletons, AComponentAlreadyInTheSceneIsUsedAndNoObjectIsMade) {
  auto* existing = engine::SceneObject::Create("desk")->AddComponent<AudioDesk>();
  // The count is taken after the component is added, so an extra object made by Instance would
  // show as a difference.
  int objects = engine::World::ObjectCount();
  EXPECT_EQ(AudioDesk::Instance(), existing);
  EXPECT_EQ(engine::World::ObjectCount(), objects);
}

TEST_F(SceneSingletons, ASecondComponentIsLeftAloneButDestroyingItEndsTheTypeForGood) {
  AudioDesk* first = AudioDesk::Instance();
  // The first component holds the registration, so the second one is neither registered nor
  // initialised when it is added.
  auto* second = engine::SceneObject::Create("second")->AddComponent<AudioDesk>();
  EXPECT_EQ(second->inits, 0) << "not registered, not initialised";
  EXPECT_EQ(AudioDesk::Instance(), first);
  engine::Destroy(second->sceneObject());
  // The frame step lets the destroy take effect before the state is read.
  world.StepFrame();
  EXPECT_TRUE(AudioDesk::IsDestroyed());
  // The destroyed mark belongs to the type, not to one component: losing the unregistered second
  // one is enough to make Instance answer null, although the first is still alive.
  EXPECT_EQ(AudioDesk::Instance(), nullptr);
  EXPECT_EQ(AudioDesk::InstanceNotAutoCreate(), nullptr) << "the registration was cleared as well";
  EXPECT_TRUE(first->IsAlive());
}

TEST_F(SceneSingletons, AfterDestructionInstanceStaysNoneWhileANewComponentRegistersItself) {
  AudioDesk* desk = AudioDesk::Instance();
  engine::Destroy(desk->sceneObject());
  world.StepFrame();
  EXPECT_EQ(AudioDesk::Instance(), nullptr);
  auto* later = engine::SceneObject::Create("later")->AddComponent<AudioDesk>();
  // Instance checks the destroyed mark and keeps answering null, while InstanceNotAutoCreate
  // returns the component that registered itself. Code that must work after a destruction has to
  // know which of the two it calls.
  EXPECT_EQ(AudioDesk::Instance(), nullptr);
  EXPECT_EQ(AudioDesk::InstanceNotAutoCreate(), later);
}

TEST_F(SceneSingletons, OneThatAnswersFalseStaysInItsScene) {
  SceneBound* s = SceneBound::Instance();
  EXPECT_FALSE(s->sceneObject()->scene()->IsPersistent());
}

TEST_F(SceneSingletons, AThrowingOnInitIsNotRunAgain) {
  // The expected log entry is announced before the call that produces it.
  world.ExpectLog(engine::LogType::Exception, "init failed");
  ThrowingInit* t = ThrowingInit::Instance();  // Awake's throw is logged by the hook guard
  ASSERT_NE(t, nullptr);
  // The singleton counts as initialised in spite of the throw, so this explicit Init does nothing
  // and the count stays at 1.
  t->Init();
  EXPECT_EQ(t->inits, 1);
  EXPECT_TRUE(t->IsSingletonInit());
}

// ---- plain singletons ----

class Counter : public LVSingleton<Counter> {
 public:
  Counter() { ++constructed; }
  // Atomic because constructors could run on several threads at once if the creation guard failed,
  // and the count has to stay reliable then.
  static inline std::atomic<int> constructed{0};
  int inits = 0;
  Counter* seen_in_init = nullptr;

 protected:
  void OnInit() override {
    ++inits;
    // Works only if the instance is published before OnInit runs and the creating thread can enter
    // Instance again without blocking itself.
    seen_in_init = Instance();  // re-entrant: the object under construction
  }
};

TEST(LVSingletonThreads, CreatedOnceAcrossThreadsAndPublishedBeforeOnInitEnds) {
  Counter::ResetInstanceForTests();
  Counter::constructed = 0;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread writes its own element without a lock; the
  // elements are read after the joins.
  std::vector<Counter*> got(8);
  // The index is captured by value because the loop variable keeps changing while the threads run.
  for (int i = 0; i < 8; ++i) threads.emplace_back([i, &got] { got[i] = Counter::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Counter::constructed.load(), 1);
  for (Counter* c : got) EXPECT_EQ(c, got[0]);
  EXPECT_EQ(got[0]->inits, 1);
  EXPECT_EQ(got[0]->seen_in_init, got[0]);
  got[0]->Init();
  EXPECT_EQ(got[0]->inits, 1);
  Counter::ResetInstanceForTests();
}

class FailingCtor : public LVSingleton<FailingCtor> {
 public:
  FailingCtor() {
    // The static switch lets the same class fail on the first attempt and succeed on the next.
    if (fail) throw std::runtime_error("ctor");
  }
  static inline bool fail = true;
};

class FailingInit : public LVSingleton<FailingInit> {
 public:
  int inits = 0;

 protected:
  void OnInit() override {
    ++inits;
    throw std::runtime_error("init");
  }
};

TEST(LVSingleton, AThrowingConstructorLeavesNoInstanceAndAThrowingOnInitLeavesItPublished) {
  EXPECT_THROW(FailingCtor::Instance(), std::runtime_error);
  EXPECT_EQ(FailingCtor::InstanceNotAutoCreate(), nullptr);
  FailingCtor::fail = false;
  // A failed constructor must leave the type usable: a creation lock still held would block this
  // call, and a half-made instance would have shown up just above.
  EXPECT_NE(FailingCtor::Instance(), nullptr) << "the lock was released";
  FailingCtor::ResetInstanceForTests();

  EXPECT_THROW(FailingInit::Instance(), std::runtime_error);
  FailingInit* f = FailingInit::InstanceNotAutoCreate();
  ASSERT_NE(f, nullptr);
  // Unlike the constructor case, the object was already published when OnInit threw, so it is
  // returned again without another exception.
  EXPECT_EQ(FailingInit::Instance(), f);
  EXPECT_EQ(f->inits, 1) << "OnInit is not run again";
  FailingInit::ResetInstanceForTests();
}

// ---- STools ----

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

TEST(STools, IsSameTypeIsExact) {
  Derived d;
  Base b;
  const Base* as_base = &d;
  // The check looks at the object's dynamic type: the pointer is declared as Base, but the object
  // behind it is a Derived.
  EXPECT_TRUE(STools::IsSameType<Derived>(as_base));
  EXPECT_FALSE(STools::IsSameType<Base>(as_base)) << "a derived object is not the base type";
  EXPECT_TRUE(STools::IsSameType<Base>(&b));
  // A null pointer has no object and therefore matches no type.
  EXPECT_FALSE(STools::IsSameType<Base>(static_cast<const Base*>(nullptr)));
}

TEST(SToolsThreads, IsMainThreadAgainstTheRecordedThread) {
  STools::Reset();
  // With no thread recorded, even the thread running the test is not the main one.
  EXPECT_FALSE(STools::IsMainThread());
  STools::Init();
  EXPECT_TRUE(STools::IsMainThread());
  // Starts as true so that the check below fails if the worker does not write its answer.
  bool other = true;
  std::thread([&] { other = STools::IsMainThread(); }).join();
  EXPECT_FALSE(other);
  STools::Reset();
}

TEST(SToolsThreads, TheMainThreadIsTheEnginesOne) {
  testing_support::TestWorld world;  // Engine::Init records the main thread; STools keeps no record of its own
  EXPECT_TRUE(STools::IsMainThread());
  bool other = true;
  world.ExpectLog(engine::LogType::Error, "STools.Init called off the main thread");
  std::thread([&] {
    // The rejected call logs an error and leaves the record alone, so the worker still gets false
    // and the test's own thread still gets true afterwards.
    STools::Init();  // a worker cannot take the main thread over
    other = STools::IsMainThread();
  }).join();
  EXPECT_FALSE(other);
  EXPECT_TRUE(STools::IsMainThread());
  EXPECT_TRUE(engine::IsMainThread());
  engine::ForgetMainThread();
  EXPECT_FALSE(STools::IsMainThread()) << "the engine forgot it, so STools has none";
  STools::Init();
  EXPECT_TRUE(engine::IsMainThread()) << "a record made through STools is the engine's";
}

}  // namespace
