/*
 * Pins down when and in what order lifecycle hooks run. Recorder components write lines such as
 * "a.Awake" into one global journal while a test creates, switches and destroys objects and steps
 * a TestWorld, and the journal is then compared with an exact list. Since the journal is shared by
 * the whole process, it is cleared before each fixture test and again after setup steps whose
 * hooks don't matter. A table covers single lifecycle situations, separate tests cover updates,
 * physics, exceptions, nested switching and broadcast order, and the last one fixes the order of
 * phases within one frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/destroy.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/test_world.h"
#include "engine/core/hook_recorder.h"

using engine::SceneObject;
using test_core::Journal;
using test_core::Recorder;
using V = std::vector<std::string>;

namespace {

// The world is a member, so it is built before SetUp runs and whatever its construction journals
// is cleared there. The framework makes a new fixture for each test, so tests share the journal
// but not the world.
class Hooks : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // Journal entries since the last call, without the per-frame Update/LateUpdate noise when asked.
  V Take(bool keep_updates = true) {
    V out;
    // The leading dot matters: "a.LateUpdate" does not contain ".Update", so each of the three
    // per-frame hooks needs its own search.
    for (auto& e : Journal())
      if (keep_updates || (e.find(".Update") == std::string::npos && e.find(".LateUpdate") == std::string::npos &&
                           e.find(".FixedUpdate") == std::string::npos))
        out.push_back(e);
    // The whole journal goes, including lines the filter left out, so a later Take(true) cannot
    // bring back updates skipped by a Take(false).
    Journal().clear();
    return out;
  }
  testing_support::TestWorld world;
};

// Turns itself off in Awake: it must get neither OnEnable nor Start until it is enabled.
class SelfDisabling : public Recorder {
 public:
  void Awake() override {
    // The base hook runs first so that the Awake line is journaled; the table row expects it.
    Recorder::Awake();
    // This runs inside AddComponent, between Awake and the point where OnEnable would follow, so
    // the enable step has to look at the flag again after Awake.
    SetEnabled(false);
  }
};

// One table row: act drives the world and may push its own "-- " marker lines, and expected is the
// complete filtered journal, markers included.
struct HookCase {
  const char* name;
  std::function<void(testing_support::TestWorld&)> act;  // runs from a clean journal
  V expected;
};

// The test framework finds this by argument lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

// Hooks already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class HookOrder : public Hooks, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrder, MatchesTheEngineOrder) {
  GetParam().act(world);
  // Update, LateUpdate and FixedUpdate lines are dropped, so a row can step as many frames as it
  // needs without listing them.
  EXPECT_EQ(Take(false), GetParam().expected);
}

// The markers separate hooks that run inside a call from those that wait for the next frame: a
// line before the marker ran in the call. The lambda at the end turns each row's name into the
// test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HookOrder,
    ::testing::Values(HookCase{"AddToActiveObject_WakesAndEnablesInTheCall_StartsAtTheFirstFrame",
                               [](auto& w) {
                                 SceneObject::Create("a")->AddComponent<Recorder>();
                                 Journal().push_back("-- after add");
                                 w.StepFrame();
                               },
                               {"a.Awake", "a.OnEnable", "-- after add", "a.Start"}},
                      HookCase{"AddToInactiveObject_NothingUntilActivated",
                               [](auto& w) {
                                 auto* o = SceneObject::Create("a");
                                 // The object is switched off before the component is added, so
                                 // even Awake is put off until activation.
                                 o->SetActive(false);
                                 o->AddComponent<Recorder>();
                                 w.StepFrame();
                                 Journal().push_back("-- activate");
                                 // Awake and OnEnable run inside this call; Start still waits for
                                 // the frame after the second marker.
                                 o->SetActive(true);
                                 Journal().push_back("-- frame");
                                 w.StepFrame();
                               },
                               {"-- activate", "a.Awake", "a.OnEnable", "-- frame", "a.Start"}},
                      HookCase{"DisabledInAwake_NoEnableNoStartUntilEnabled",
                               [](auto& w) {
                                 auto* r = SceneObject::Create("a")->AddComponent<SelfDisabling>();
                                 // A full frame passes with the component off, which shows that
                                 // the start pass skips it and does not count it as started.
                                 w.StepFrame();
                                 Journal().push_back("-- enable");
                                 // Awake is not repeated here: a component gets it once, and
                                 // enabling later brings only OnEnable and then Start.
                                 r->SetEnabled(true);
                                 w.StepFrame();
                               },
                               {"a.Awake", "-- enable", "a.OnEnable", "a.Start"}},
                      HookCase{"Destroy_HooksRunInTheDestroyPassNotAtTheCall",
                               [](auto& w) {
                                 auto* o = SceneObject::Create("a");
                                 o->AddComponent<Recorder>();
                                 w.StepFrame();
                                 // Drops the Awake, OnEnable and Start lines, so the expected list
                                 // holds just the teardown.
                                 Journal().clear();
                                 engine::Destroy(o);
                                 Journal().push_back("-- after Destroy");
                                 w.StepFrame();
                               },
                               {"-- after Destroy", "a.OnDisable", "a.OnDestroy"}},
                      HookCase{"DestroyNeverAwoken_NoHooks",
                               [](auto& w) {
                                 auto* o = SceneObject::Create("a");
                                 // With the object inactive from before the add, the component
                                 // never had Awake, and so it is not owed OnDisable or OnDestroy
                                 // either.
                                 o->SetActive(false);
                                 o->AddComponent<Recorder>();
                                 engine::Destroy(o);
                                 w.StepFrame();
                               },
                               {}},
                      HookCase{"DestroyImmediate_HooksAtTheCall",
                               [](auto& w) {
                                 auto* o = SceneObject::Create("a");
                                 o->AddComponent<Recorder>();
                                 Journal().clear();
                                 // No frame has run yet, so Start has not happened; OnDisable and
                                 // OnDestroy come all the same because Awake and OnEnable did.
                                 engine::DestroyImmediate(o);
                                 Journal().push_back("-- after DestroyImmediate");
                                 w.StepFrame();
                               },
                               {"a.OnDisable", "a.OnDestroy", "-- after DestroyImmediate"}},
                      HookCase{
                          "DestroySubtree_AllDisablesThenDestroysPreOrder",
                          [](auto& w) {
                            auto* p = SceneObject::Create("p");
                            p->AddComponent<Recorder>();
                            auto* c = SceneObject::Create("c", p->transform());
                            c->AddComponent<Recorder>();
                            // This second component on p is added after the one on c, yet is
                            // expected before it: order follows the tree, not the time of adding.
                            // The label tells it apart from the first; it is set after Awake has
                            // run, which is harmless as the journal is cleared below.
                            p->AddComponent<Recorder>()->label = "p2";
                            w.StepFrame();
                            Journal().clear();
                            // Teardown walks the subtree twice, first OnDisable for everything and
                            // then OnDestroy, so in OnDestroy the whole subtree is already
                            // disabled.
                            engine::Destroy(p);
                            w.StepFrame();
                          },
                          {"p.OnDisable", "p2.OnDisable", "c.OnDisable", "p.OnDestroy", "p2.OnDestroy", "c.OnDestroy"}},
                      HookCase{"SetActiveFalse_PreOrderComponentsBeforeChildren",
                               [](auto& w) {
                                 auto* p = SceneObject::Create("p");
                                 auto* c = SceneObject::Create("c", p->transform());
                                 auto* g = SceneObject::Create("g", c->transform());
                                 auto* d = SceneObject::Create("d", p->transform());
                                 // Components are added in the order g, c, d, p, unlike the tree.
                                 // The expected p, c, g, d shows a depth-first walk that finishes
                                 // c's branch before going on to d.
                                 g->AddComponent<Recorder>();
                                 c->AddComponent<Recorder>();
                                 d->AddComponent<Recorder>();
                                 p->AddComponent<Recorder>();
                                 w.StepFrame();
                                 Journal().clear();
                                 p->SetActive(false);
                                 Journal().push_back("-- up");
                                 // Switching back on walks in the same order, not the reverse, and
                                 // brings OnEnable without a second Awake or Start.
                                 p->SetActive(true);
                               },
                               {"p.OnDisable", "c.OnDisable", "g.OnDisable", "d.OnDisable", "-- up", "p.OnEnable",
                                "c.OnEnable", "g.OnEnable", "d.OnEnable"}},
                      HookCase{"InactiveChildStaysAsleepWhenTheParentActivates",
                               [](auto& w) {
                                 auto* p = SceneObject::Create("p");
                                 p->SetActive(false);
                                 auto* c = SceneObject::Create("c", p->transform());
                                 // The child's own flag is off, so activating p leaves it inactive
                                 // and its component gets no hook at all, not even Awake.
                                 c->SetActive(false);
                                 c->AddComponent<Recorder>();
                                 p->AddComponent<Recorder>();
                                 p->SetActive(true);
                                 w.StepFrame();
                               },
                               {"p.Awake", "p.OnEnable", "p.Start"}},
                      HookCase{"AddedDuringUpdate_StartsNextFrameNotInTheCall",
                               [](auto& w) {
                                 auto* a = SceneObject::Create("a");
                                 auto* r = a->AddComponent<Recorder>();
                                 bool added = false;
                                 // The callback keeps a reference to the local flag, so it must be
                                 // taken off again before this function returns; the world
                                 // outlives it.
                                 r->on_hook = [&added](Recorder&, const std::string& hook) {
                                   if (hook == "Update" && !added) {
                                     // Set before b is created, so only one b is ever made;
                                     // otherwise frame 2 would add another and its hooks would
                                     // spoil the list.
                                     added = true;
                                     // b wakes and is enabled in the middle of a's Update, but
                                     // this frame's start pass is already over, so its Start falls
                                     // in frame 2.
                                     SceneObject::Create("b")->AddComponent<Recorder>();
                                   }
                                 };
                                 w.StepFrame();
                                 Journal().push_back("-- frame 2");
                                 w.StepFrame();
                                 r->on_hook = nullptr;
                               },
                               {"a.Awake", "a.OnEnable", "a.Start", "b.Awake", "b.OnEnable", "-- frame 2", "b.Start"}},
                      HookCase{"EnabledDuringTheStartPass_StartsInIt",
                               [](auto& w) {
                                 auto* first = SceneObject::Create("first")->AddComponent<Recorder>();
                                 // first has had Awake, OnEnable and now OnDisable, but is still
                                 // waiting for Start; the clear below removes those lines.
                                 first->SetEnabled(false);
                                 auto* second = SceneObject::Create("second")->AddComponent<Recorder>();
                                 second->on_hook = [first](Recorder&, const std::string& hook) {
                                   // first was created earlier than second, so a single pass over
                                   // a fixed list would already have gone by it. The pass must
                                   // keep looking for components that became ready while it ran.
                                   if (hook == "Start") first->SetEnabled(true);
                                 };
                                 Journal().clear();
                                 w.StepFrame();
                                 second->on_hook = nullptr;
                               },
                               {"second.Start", "first.OnEnable", "first.Start"}},
                      HookCase{"LeaveAndReturn_FocusThenPause_AndBack",
                               [](auto&) {
                                 SceneObject::Create("a")->AddComponent<Recorder>();
                                 auto* off = SceneObject::Create("off")->AddComponent<Recorder>();
                                 // A disabled component gets neither focus nor pause messages, so
                                 // "off" must not appear in the list.
                                 off->SetEnabled(false);
                                 Journal().clear();
                                 // Leaving loses focus before pausing, and returning undoes the
                                 // two in mirrored order: unpause first, then focus.
                                 engine::Engine::Leave();
                                 engine::Engine::Return();
                               },
                               {"a.Focus(false)", "a.Pause(true)", "a.Pause(false)", "a.Focus(true)"}},
                      HookCase{"Quit_QuitHooksThenTeardownWithHooks",
                               [](auto& w) {
                                 SceneObject::Create("a")->AddComponent<Recorder>();
                                 w.StepFrame();
                                 Journal().clear();
                                 // The whole sequence happens inside this call: no frame is
                                 // stepped afterwards, and the objects are still torn down with
                                 // their hooks.
                                 engine::Engine::Quit();
                               },
                               {"a.Quit", "a.OnDisable", "a.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hooks, UpdateAndLateUpdateRunEachFrameOnlyWhileEnabledAndActive) {
  auto* o = SceneObject::Create("a");
  auto* r = o->AddComponent<Recorder>();
  world.StepFrame();
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  r->SetEnabled(false);
  world.StepFrame();
  // Updates are kept in this Take, so the single line proves that the frame ran neither Update nor
  // LateUpdate.
  EXPECT_EQ(Take(), (V{"a.OnDisable"}));
  r->SetEnabled(true);
  // The component is enabled but its object is not; both are needed for updates. There is no
  // second Start in the list either.
  o->SetActive(false);
  world.StepFrame();
  EXPECT_EQ(Take(), (V{"a.OnEnable", "a.OnDisable"}));
}

TEST_F(Hooks, FixedUpdateFollowsScaledTime) {
  auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
  (void)r;
  world.SetFrameDelta(0.05);  // 2.5 physics steps a frame
  world.StepFrame();          // starts; 2 steps (0.05 -> 0.01 left)
  // Counting empties the journal through Take, so each count covers only the frames since the
  // previous one.
  auto count = [&] {
    int n = 0;
    for (auto& e : Take()) n += e == "a.FixedUpdate";
    return n;
  };
  EXPECT_EQ(count(), 2);
  world.StepFrame();  // 0.06 -> 3 steps
  EXPECT_EQ(count(), 3);
  // One second would otherwise be 50 steps of 0.02.
  world.SetFrameDelta(1.0);  // capped at 8 steps
  world.StepFrame();
  EXPECT_EQ(count(), 8);
  // Zero scale adds no time, and the expected zero also means that steps cut off by the cap in the
  // previous frame are not made up now.
  engine::Time::SetScale(0);
  world.StepFrame();
  EXPECT_EQ(count(), 0);
}

TEST_F(Hooks, AThrowingHookIsLoggedAndThePassGoesOn) {
  auto* a = SceneObject::Create("thrower")->AddComponent<Recorder>();
  SceneObject::Create("b")->AddComponent<Recorder>();
  a->on_hook = [](Recorder&, const std::string& hook) {
    if (hook == "Update") throw std::runtime_error("boom");
  };
  // The message names the hook, the component type, the object and the exception's own text, so
  // all four are checked at once.
  world.ExpectLog(engine::LogType::Exception, "Exception in Update of Recorder on 'thrower': boom");
  world.StepFrame();
  EXPECT_TRUE(world.HasLog(engine::LogType::Exception, "Exception in Update of Recorder on 'thrower': boom"));
  V got = Take();
  // b comes after the thrower in the pass, so its Update shows that the exception was caught per
  // component. The next check shows that the thrower itself still gets its later hooks in the same
  // frame.
  EXPECT_NE(std::find(got.begin(), got.end(), "b.Update"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "thrower.LateUpdate"), got.end());
  a->on_hook = nullptr;
}

TEST_F(Hooks, NestedSetActiveOnTheSameSubtreeIsAppliedAfterwardsWithAWarning) {
  auto* p = SceneObject::Create("p");
  auto* c = SceneObject::Create("c", p->transform());
  auto* pr = p->AddComponent<Recorder>();
  c->AddComponent<Recorder>();
  auto* other = SceneObject::Create("other");
  world.StepFrame();
  // While p is being switched off, its own OnDisable switches off the child that the walk has yet
  // to reach. Carrying that out on the spot would change the subtree under the walk.
  pr->on_hook = [c](Recorder&, const std::string& hook) {
    if (hook == "OnDisable") c->SetActive(false);
  };
  Journal().clear();
  p->SetActive(false);
  pr->on_hook = nullptr;
  EXPECT_TRUE(world.HasLog(engine::LogType::Warning, "applied afterwards"));
  // The postponed call still takes effect on the child's own flag, so c would stay off even if p
  // were activated again.
  EXPECT_FALSE(c->ActiveSelf());
  // c gets OnDisable once, from p's walk; when the postponed call is applied c is already inactive
  // in the tree, so no second hook follows.
  EXPECT_EQ(Take(), (V{"p.OnDisable", "c.OnDisable"}));
  (void)other;
}

TEST_F(Hooks, PauseFocusQuitOrderCanBeReversed) {
  SceneObject::Create("a")->AddComponent<Recorder>();
  SceneObject::Create("b")->AddComponent<Recorder>();
  engine::World::SetBroadcastOrder(engine::World::BroadcastOrder::Reverse);
  Journal().clear();
  engine::Engine::SendPause(true);
  // b was created after a but is told first. Two objects are the least that can show a reversed
  // order.
  EXPECT_EQ(Take(), (V{"b.Pause(true)", "a.Pause(true)"}));
}

}  // namespace

namespace {

TEST(FrameOrder, PhasesHooksAndRoutinesRunInTheFixedOrder) {
  testing_support::TestWorld world;
  // One physics step is 0.02 seconds, so the frame holds exactly one FixedUpdate.
  world.SetFrameDelta(0.02);
  Journal().clear();
  using engine::FramePhase;
  // Handlers are registered with the engine, not with the world, so their ids are kept to remove
  // them at the end.
  std::vector<int> ids;
  auto phase = [&](FramePhase p, const char* name) {
    ids.push_back(engine::Engine::AddPhaseHandler(p, [name] { Journal().push_back(name); }));
  };
  phase(FramePhase::PlatformEvents, "platform");
  phase(FramePhase::Publish, "publish");
  phase(FramePhase::Input, "input");
  phase(FramePhase::Physics, "physics");
  phase(FramePhase::Tweens, "tweens");
  phase(FramePhase::Audio, "audio");
  phase(FramePhase::Render, "render");
  phase(FramePhase::Gui, "gui");
  phase(FramePhase::EndOfFrame, "end of frame");
  phase(FramePhase::AfterDestroy, "after destroy");
  auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
  // Posted from the main thread but not run here: it waits for the frame and lands between the
  // platform events and the publish handlers.
  engine::MainThreadQueue::Post([] { Journal().push_back("queued action"); });
  auto routine = []() -> engine::Routine {
    co_yield engine::NextFrame{};
    Journal().push_back("routine");
    co_yield engine::EndOfFrame{};
    Journal().push_back("end-of-frame routine");
  };
  // The first step runs at once, up to NextFrame, and journals nothing; the two lines come from
  // the resumes after Update and in the end-of-frame pass.
  r->StartRoutine(routine());
  // Registered after the journaling handler of the same phase. Destroy only marks the object, so
  // its hooks appear after the phase and before AfterDestroy.
  ids.push_back(engine::Engine::AddPhaseHandler(FramePhase::EndOfFrame, [r] { engine::Destroy(r->sceneObject()); }));
  Journal().clear();
  world.StepFrame();
  // One handler holds r, which the frame has just destroyed, so none of them may live on into
  // another frame.
  for (int id : ids) engine::Engine::RemovePhaseHandler(id);
  EXPECT_EQ(Journal(), (V{"platform", "queued action", "publish", "input", "a.Start", "a.FixedUpdate", "physics",
                          "a.Update", "routine", "a.LateUpdate", "tweens", "audio", "render", "gui",
                          "end-of-frame routine", "end of frame", "a.OnDisable", "a.OnDestroy", "after destroy"}));
}

}  // namespace
