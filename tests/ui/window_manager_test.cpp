/*
 * Checks the window manager with probe windows that record their hooks and let the test decide
 * when an animation ends. The fixture registers the window classes, builds a UI root and only then
 * asks for the manager, which picks up its root at that moment. Requests go through the manager or
 * the window, and the results are read from the hook log, the manager's events, its registry of
 * shown windows and the canvas sorting orders. An animated probe stays locked until the test calls
 * its finishEnter or finishExit. The tests at the end build their own world, because they need a
 * different root or none.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/core/engine.h"
#include "engine/io/resources.h"
#include "engine/io/template.h"
#include "engine/render/render_target.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "support/test_world.h"
#include "ui/window_test_support.h"
#include "ui/LV_UIHelper.h"
#include "ui/UiSeams.h"

namespace {

using namespace ui_test;
using engine::SceneObject;

using PopupA = Probe<1>;
using PopupB = Probe<2>;
using NormalW = Probe<3>;
using Animated = AnimatedProbe<4>;
using NoTop = Probe<5>;
using ThreeCanvases = Probe<6>;
using MaskedW = Probe<7>;

// Only the layer and the mask are set; the other properties keep their defaults.
UIWindowProperty Layer(UIWindowType type, UIWindowBgMaskMode mask = UIWindowBgMaskMode::None) {
  UIWindowProperty p;
  p.windowType = type;
  p.bgMaskMode = mask;
  return p;
}

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by all tests, so entries of an earlier one have to go first.
    HookLog().clear();
    RegisterWindow<PopupA>("PopupA", {Layer(UIWindowType::Popup)});
    RegisterWindow<PopupB>("PopupB", {Layer(UIWindowType::Popup)});
    RegisterWindow<NormalW>("NormalW", {Layer(UIWindowType::Normal)});
    RegisterWindow<Animated>("Animated", {Layer(UIWindowType::Popup)});
    UIWindowProperty noTop = Layer(UIWindowType::Top);
    // This window can be shown but is passed over when the top window is looked for.
    noTop.allowBecomeTopWindow = false;
    RegisterWindow<NoTop>("NoTop", {noTop});
    // The list holds the sorting orders of the canvases in the template. They are deliberately out
    // of order, so a test can see how renumbering treats them.
    RegisterWindow<ThreeCanvases>("ThreeCanvases", {Layer(UIWindowType::Normal), {0, 5, 2}});
    RegisterWindow<MaskedW>("MaskedW", {Layer(UIWindowType::Popup, UIWindowBgMaskMode::Black)});
    // The root must be in the scene before the next line, because the manager looks for one when
    // it is first asked for.
    MakeUIRoot();
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->Root(), nullptr);
    world.StepFrame();
  }
  // Queued input lives in a singleton and would otherwise reach the next test.
  void TearDown() override { engine::Input::instance().reset(); }

  // Gives the orders in hierarchy order, not sorted, and counts inactive canvases too. The window
  // must already have been created, since the lookup result is used without a check.
  template <class W>
  std::vector<int> OrdersOf() {
    std::vector<int> out;
    for (auto* c : mgr->FindWindow(UIWindowClassRegistry::Of<W>().name)
                       ->sceneObject()
                       ->template GetComponentsInChildren<engine::Canvas>(true))
      out.push_back(c->sorting_order);
    return out;
  }
  // A tap at the object's centre, through the input system and the event system.
  void Tap(SceneObject* o) {
    // The point is taken once, so the release lands where the press did even if the object moves
    // in between.
    const engine::Vector2 at = ScreenCentreOf(o);
    QueuePointer(engine::InputEvent::Type::Down, at);
    world.StepFrame();
    QueuePointer(engine::InputEvent::Type::Up, at);
    world.StepFrames(2);
  }
  // Swapping empties the shared log, so the next call returns only the hooks that ran since this
  // one.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(HookLog());
    return out;
  }

  testing_support::TestWorld world;
  UIManager* mgr = nullptr;
};

// Flags in each entry: S/s shown, L/l locked, R/r in the manager's shown registry.
TEST_F(WindowManagerTest, HookOrderOfShowAndHide) {
  struct Case {
    bool animated;
    std::vector<std::string> firstShow, hide;
  };
  // The R flag shows when the registry changes. A window without animation enters it only after
  // OnAfterShow and is still in it during OnAfterHide. An animated one enters when its animation
  // completes, before OnAfterShow, and leaves before OnHide. The L flag shows the lock, set from
  // OnShow until the show is complete and again during a hide.
  const std::vector<Case> cases = {
      {false,
       {"PopupA.OnAwake(slr)", "PopupA.OnInitProperty(slr)", "PopupA.OnInit(slr)", "listener.Init",
        "PopupA.OnInitEnd(slr)", "listener.InitEnd", "PopupA.OnBeforeShow(slr)", "listener.BeforeShow",
        "PopupA.OnShow(SLr)", "listener.Show", "PopupA.OnAfterShow(Slr)", "listener.AfterShow"},
       {"PopupA.OnBeforeHide(SlR)", "listener.BeforeHide", "PopupA.OnHide(SLR)", "listener.Hide",
        "PopupA.OnAfterHide(slR)", "listener.AfterHide"}},
      {true,
       {"Animated.OnAwake(slr)", "Animated.OnInitProperty(slr)", "Animated.OnInit(slr)", "listener.Init",
        "Animated.OnInitEnd(slr)", "listener.InitEnd", "Animated.OnBeforeShow(slr)", "listener.BeforeShow",
        "Animated.OnShow(SLr)", "listener.Show", "Animated.EnterAnimation(SLr)", "|complete|",
        "Animated.OnAfterShow(SlR)", "listener.AfterShow"},
       {"Animated.OnBeforeHide(SlR)", "listener.BeforeHide", "Animated.ExitAnimation(SLR)", "|complete|",
        "Animated.OnHide(SLr)", "listener.Hide", "Animated.OnAfterHide(slr)", "listener.AfterHide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animated ? "animated" : "not animated");
    HookLog().clear();
    // The two calls return different types, so both are cast to the common base.
    LV_AWindow* w = c.animated ? static_cast<LV_AWindow*>(mgr->ShowWindow<Animated>())
                               : static_cast<LV_AWindow*>(mgr->ShowWindow<PopupA>());
    ASSERT_NE(w, nullptr);
    // Null for the plain window, which has no animation to finish and completes within the call.
    auto* anim = dynamic_cast<AnimatedProbeWindow*>(w);
    if (anim) {
      // The marker separates the hooks run by the show from those run by the completion, so one
      // running too early is seen.
      HookLog().push_back("|complete|");
      anim->finishEnter();
    }
    EXPECT_EQ(TakeLog(), c.firstShow);
    w->Hide();
    if (anim) {
      HookLog().push_back("|complete|");
      anim->finishExit();
    }
    EXPECT_EQ(TakeLog(), c.hide);
    EXPECT_FALSE(w->sceneObject()->ActiveSelf());
    // A second show reuses the window: no creation hooks.
    mgr->ShowWindow(w->className(), false);
    // If the window had been created again, the first entry would be OnAwake.
    EXPECT_EQ(TakeLog().front(), w->className() + ".OnBeforeShow(slr)");
  }
}

// Each refusal is checked from several sides: the hook log, the manager's events, the callback and
// the window's final state.
TEST_F(WindowManagerTest, RefusedRequestsRunNothing) {
  int shownEvents = 0, hiddenEvents = 0;
  mgr->onWindowShowImmediate.Add([&](LV_AWindow&) { ++shownEvents; });
  mgr->onWindowHideImmediate.Add([&](LV_AWindow&) { ++hiddenEvents; });
  auto* w = mgr->ShowWindow<Animated>();
  ASSERT_NE(w, nullptr);

  // Hide during the enter animation: refused, and the window ends shown.
  bool hid = false;
  w->Hide([&] { hid = true; });
  // An empty finishExit means that the exit animation was never started.
  EXPECT_FALSE(w->finishExit);
  w->finishEnter();
  EXPECT_TRUE(w->IsShown());
  // The refused hide is dropped along with its callback; it does not run later when the window
  // unlocks.
  EXPECT_FALSE(hid);

  // Show of a shown window: the same window, no hook, no event.
  HookLog().clear();
  EXPECT_EQ(mgr->ShowWindow<Animated>(), w);
  EXPECT_TRUE(HookLog().empty());
  // The one event belongs to the first show.
  EXPECT_EQ(shownEvents, 1);

  // Show during the exit animation: the same window unchanged; it ends hidden.
  w->Hide();
  // The exit animation is now under way, so the window is locked again.
  ASSERT_TRUE(w->finishExit);
  HookLog().clear();
  EXPECT_EQ(mgr->ShowWindow<Animated>(), w);
  EXPECT_TRUE(HookLog().empty());
  // The hide that was running completes as usual; the show made in between has not reversed it.
  w->finishExit();
  EXPECT_FALSE(w->IsShown());
  EXPECT_FALSE(mgr->IsWindowShown<Animated>());
  EXPECT_EQ(hiddenEvents, 1);

  // Hide of a hidden window never completes; Close(true) leaves it alive.
  w->Hide([&] { hid = true; });
  EXPECT_FALSE(hid);
  w->Close(true);
  // A destroyed window would be gone after this frame.
  world.StepFrame();
  EXPECT_EQ(mgr->FindWindow("Animated"), w);
}

TEST_F(WindowManagerTest, LockedWindowDropsClicksAndWiringTakesInactiveButtons) {
  auto* w = mgr->ShowWindow<Animated>();
  world.StepFrames(2);  // started: buttons wired
  SceneObject* close = LV_UIHelper::FindDeepChild(w->sceneObject(), "CloseBtn")->sceneObject();
  // The button is already wired here, so only the lock can stop this click.
  Tap(close);
  EXPECT_EQ(w->clicks, 0) << "locked during the enter animation";
  w->finishEnter();
  Tap(close);
  EXPECT_EQ(w->clicks, 1);
  // The click handler is told which button was tapped.
  EXPECT_EQ(w->lastButton, close);
  // A button under a child that was inactive when the window started still clicks once shown.
  SceneObject* later = LV_UIHelper::FindDeepChild(w->sceneObject(), "Root/Later")->sceneObject();
  // The wiring done at the start included inactive children, so activating this one is enough and
  // no second wiring is needed.
  later->SetActive(true);
  world.StepFrame();
  Tap(LV_UIHelper::FindDeepChild(later, "LaterBtn")->sceneObject());
  EXPECT_EQ(w->clicks, 2);
}

// The lock holds back clicks and hides, but not the back key. A window that closes on that key has
// to expect its hide to be refused during an animation.
TEST_F(WindowManagerTest, BackKeyReachesTheTopWindowEvenWhileLocked) {
  auto* w = mgr->ShowWindow<Animated>();
  w->onHook = [w](const std::string& hook) {
    if (hook == "OnAndroidBackDown") w->Hide();  // refused: still locked
  };
  world.StepFrame();
  ASSERT_EQ(mgr->GetTopWindow(), w);
  QueueBackKey();
  world.StepFrames(2);
  // The hook ran once, so the key did arrive; only the hide inside it had no effect.
  EXPECT_EQ(w->backKeys, 1);
  EXPECT_FALSE(w->finishExit) << "a hide from the back key while locked is refused";
  EXPECT_TRUE(w->IsShown());
}

// A layer has a base order, 300 for Popup and 100 for Normal, and a newly shown window goes above
// the highest canvas shown in its layer.
TEST_F(WindowManagerTest, DepthFollowsTheLayerAndRenumbersConsecutively) {
  auto* a = mgr->ShowWindow<PopupA>(false, nullptr);
  EXPECT_EQ(OrdersOf<PopupA>(), std::vector<int>{300});
  auto* b = mgr->ShowWindow<PopupB>(false, nullptr);
  EXPECT_EQ(OrdersOf<PopupB>(), std::vector<int>{301});
  // With PopupB still shown at 301, the second show puts PopupA at 302 and not back at 300, so the
  // window shown last is in front.
  mgr->HideWindow<PopupA>(false);
  mgr->ShowWindow<PopupA>(false, nullptr);
  EXPECT_EQ(OrdersOf<PopupA>(), std::vector<int>{302});
  EXPECT_EQ(mgr->GetCurrentTopWindow(), a);
  EXPECT_NE(mgr->GetCurrentTopWindow(), b);

  // Template orders 0, 5, 2 keep their order and become consecutive from the layer's base.
  mgr->ShowWindow<ThreeCanvases>(false, nullptr);
  // In hierarchy order 0 becomes 100, 5 becomes 102 and 2 becomes 101: the ranking stays and the
  // gaps go.
  EXPECT_EQ(OrdersOf<ThreeCanvases>(), (std::vector<int>{100, 102, 101}));
  // A Normal layer whose canvases reach 300 pushes the next Normal window above a Popup at 300.
  auto* three = mgr->FindWindow("ThreeCanvases");
  // The next Normal window gets 310 + 1 = 311. A layer's base is a starting point, not a limit, so
  // a high canvas can lift its layer over the one above.
  three->sceneObject()->GetComponentsInChildren<engine::Canvas>(true)[1]->sorting_order = 310;
  mgr->ShowWindow<NormalW>(false, nullptr);
  EXPECT_EQ(OrdersOf<NormalW>(), std::vector<int>{311});
}

// A window's own changes to its canvas orders survive hiding and showing, as long as it returns at
// the same depth.
TEST_F(WindowManagerTest, RenumbersOnlyWhenTheDepthChanged) {
  auto* w = mgr->ShowWindow<ThreeCanvases>(false, nullptr);
  auto canvases = w->sceneObject()->GetComponentsInChildren<engine::Canvas>(true);
  canvases[2]->sorting_order = 150;  // moved by its own code after the show
  mgr->HideWindow<ThreeCanvases>(false);
  // It is alone in its layer, so the depth comes out as 100 again and the renumbering is skipped.
  mgr->ShowWindow<ThreeCanvases>(false, nullptr);
  EXPECT_EQ(w->MinPanelDepth(), 100);
  EXPECT_EQ(canvases[2]->sorting_order, 150) << "same depth: nothing renumbered";
}

TEST_F(WindowManagerTest, RenumberingIsStableOnEqualOrders) {
  // Four equal orders leave only the hierarchy order to decide, so a sort that isn't stable could
  // mix them up.
  RegisterWindow<Probe<8>>("EqualOrders", {Layer(UIWindowType::Fixed), {4, 4, 4, 4}});
  for (int run = 0; run < 3; ++run) {
    auto* w = mgr->ShowWindow("EqualOrders", false);
    std::vector<int> orders;
    for (auto* c : w->sceneObject()->GetComponentsInChildren<engine::Canvas>(true)) orders.push_back(c->sorting_order);
    // The base of the Fixed layer is 10, so the four canvases get 10 to 13 in hierarchy order.
    EXPECT_EQ(orders, (std::vector<int>{10, 11, 12, 13})) << "run " << run;
    // Puts the equal orders back, so each run has the same tie to resolve.
    for (auto* c : w->sceneObject()->GetComponentsInChildren<engine::Canvas>(true)) c->sorting_order = 4;
    // The next show compares its depth with the stored one. Left at 10 it would find no change,
    // skip the renumbering and leave the orders at 4.
    w->SetMinPanelDepth(1);
    mgr->HideWindow(w, false, nullptr);
  }
}

TEST_F(WindowManagerTest, TopWindowSkipsWindowsNotAllowedOnTop) {
  auto* noTop = mgr->ShowWindow<NoTop>(false, nullptr);
  ASSERT_NE(noTop, nullptr);
  // Null is a valid answer even while a window is shown, so callers must allow for it.
  EXPECT_EQ(mgr->GetCurrentTopWindow(), nullptr) << "the only shown window may not be on top";
  QueueBackKey();
  world.StepFrames(2);
  // With no top window the back key goes to nobody.
  EXPECT_EQ(noTop->backKeys, 0);
  auto* normal = mgr->ShowWindow<NormalW>(false, nullptr);
  EXPECT_EQ(mgr->GetCurrentTopWindow(), normal) << "above it by depth, yet the lower window is on top";
}

TEST_F(WindowManagerTest, MaskIsMadeOnceAndTakesClicksWhenUnlocked) {
  auto* w = mgr->ShowWindow<MaskedW>(false, nullptr);
  ASSERT_TRUE(w->HasColliderBg());
  engine::Transform* bg = LV_UIHelper::FindDeepChild(w->sceneObject(), "_WindowBg");
  ASSERT_NE(bg, nullptr);
  // As the first sibling the mask is drawn behind the window's content, so buttons in front of it
  // get their taps first.
  EXPECT_EQ(bg->GetSiblingIndex(), 0);
  // The Black mode dims what lies behind: alpha 0.6, not opaque.
  EXPECT_FLOAT_EQ(bg->sceneObject()->GetComponent<engine::Image>()->color().a, 0.6f);
  mgr->HideWindow<MaskedW>(false);
  mgr->ShowWindow<MaskedW>(false, nullptr);
  int masks = 0;
  // Inactive images are counted too, so a second mask that was merely switched off would also be
  // found.
  for (auto* t : w->sceneObject()->GetComponentsInChildren<engine::Image>(true))
    if (t->sceneObject()->name() == "_WindowBg") ++masks;
  EXPECT_EQ(masks, 1);
  world.StepFrames(2);
  QueuePointer(engine::InputEvent::Type::Down, {50, 50});  // away from the button
  world.StepFrame();
  QueuePointer(engine::InputEvent::Type::Up, {50, 50});
  world.StepFrames(2);
  // One press and release on the mask gives one mask click.
  EXPECT_EQ(w->maskClicks, 1);
}

// Preloading runs the creation hooks early, so the later show starts at OnBeforeShow.
TEST_F(WindowManagerTest, PreloadCreatesWithoutShowing) {
  auto* w = mgr->PreLoadWindow<PopupA>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->sceneObject()->ActiveSelf());
  EXPECT_FALSE(mgr->IsWindowShown<PopupA>());
  HookLog().clear();
  mgr->ShowWindow<PopupA>(false, nullptr);
  EXPECT_EQ(HookLog().front(), "PopupA.OnBeforeShow(slr)") << "no second Init";
  // With both flags false the call only looks: PopupB has not been created, so the answer is null
  // and nothing is made.
  EXPECT_EQ(mgr->GetWindow<PopupB>(false, false), nullptr);
  // With both flags true the same call creates the window and shows it.
  EXPECT_NE(mgr->GetWindow<PopupB>(true, true), nullptr);
  EXPECT_TRUE(mgr->IsWindowShown<PopupB>());
}

// The two windows registered here are opposites: the Fixed layer is spared by hide-all but not by
// destroy-all, while dontDestroy protects from destruction but not from hiding.
TEST_F(WindowManagerTest, HideAllAndDestroyAll) {
  RegisterWindow<Probe<9>>("FixedW", {Layer(UIWindowType::Fixed)});
  UIWindowProperty kept = Layer(UIWindowType::Normal2);
  kept.dontDestroy = true;
  RegisterWindow<Probe<10>>("Kept", {kept});
  int hiddenEvents = 0;
  mgr->onWindowHideImmediate.Add([&](LV_AWindow&) { ++hiddenEvents; });
  mgr->ShowWindow("FixedW", false);
  mgr->ShowWindow("Kept", false);
  auto* animated = mgr->ShowWindow<Animated>();  // locked, still hidden by hide-all
  mgr->HideAllWindow(false);
  EXPECT_TRUE(mgr->IsShown("FixedW"));
  EXPECT_FALSE(mgr->IsShown("Kept"));
  EXPECT_FALSE(animated->IsShown());
  // Hiding all windows raises no hide event, so a listener that counts shown windows by events
  // would miss it.
  EXPECT_EQ(hiddenEvents, 0);
  int destroyed = 0;
  mgr->onWindowDestroyImmediate.Add([&](LV_AWindow&) { ++destroyed; });
  mgr->DestroyAllWindow();
  // FixedW and Animated. The kept window raises no event, and the other registered classes were
  // never created.
  EXPECT_EQ(destroyed, 2);
  EXPECT_NE(mgr->FindWindow("Kept"), nullptr);
  // The manager forgets the window at once, before the frame in which the object itself goes.
  EXPECT_EQ(mgr->FindWindow("FixedW"), nullptr);
  world.StepFrame();
  EXPECT_NE(mgr->ShowWindow("FixedW", false), nullptr) << "a later show makes it again";
}

TEST_F(WindowManagerTest, DestroyDuringAnimationKillsItsTweensAndRunsNoHook) {
  auto* w = mgr->ShowWindow<Animated>();
  // The tween belongs to the window's transform and would call finishEnter after 0.5 s, the way a
  // real enter animation ends.
  engine::Tween t = engine::tweens::scale(w->transform(), 2.f, 0.5f).on_complete(w->finishEnter);
  world.StepFrame();
  EXPECT_TRUE(t.is_active());
  HookLog().clear();
  // A handle turns false once its object is destroyed, so it can be tested afterwards where the
  // raw pointer could not.
  engine::Handle<LV_AWindow> h(w);
  mgr->DestroyWindow(w);
  EXPECT_FALSE(t.is_active()) << "the enter animation's tween was killed first";
  // 40 frames are more than the 30 the tween needed, so a completion that was still pending would
  // have run by now.
  world.StepFrames(40);
  EXPECT_FALSE(h);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(HookLog().empty()) << HookLog().front();
  EXPECT_EQ(mgr->FindWindow("Animated"), nullptr);
}

TEST_F(WindowManagerTest, LateCompletionAfterDestroyRunsNoHook) {
  auto* w = mgr->ShowWindow<Animated>();
  // Copied while the window still exists, so that the completion can be called after the destroy
  // request.
  auto finish = w->finishEnter;
  mgr->DestroyWindow(w);
  // Cleared after the request, so anything found later can only come from the late completion.
  HookLog().clear();
  finish();  // the animation ends in the same frame, before the destroy pass
  EXPECT_TRUE(HookLog().empty());
}

TEST_F(WindowManagerTest, TemplateWithAnotherWindowIsDestroyedAgain) {
  // The template of "Mismatch" carries PopupA's component.
  Setups()["Mismatch"] = {Layer(UIWindowType::Popup)};
  engine::Templates::RegisterBuilder("UI/_Test/Mismatch", [](engine::Transform* parent) {
    SceneObject* root = SceneObject::Create("Mismatch", parent);
    root->AddComponent<PopupA>();
    return root;
  });
  // The name is registered for Probe<11>, but the builder makes a PopupA, so the created object
  // lacks the promised class.
  UIWindowClassRegistry::Register<Probe<11>>("Mismatch", "UI/_Test/Mismatch");
  // Both messages are declared before the call that logs them: one for the wrong class, one for
  // the failed creation.
  world.ExpectLog(engine::LogType::Error, "does not give a window of class Mismatch");
  world.ExpectLog(engine::LogType::Error, "CreateWindow() failed! window = Mismatch");
  EXPECT_EQ(mgr->ShowWindow("Mismatch"), nullptr);
  // The rejected object is removed by this frame, so the search comes after it.
  world.StepFrame();
  EXPECT_EQ(engine::SceneObject::Find("Mismatch(Clone)"), nullptr) << "not left in the scene";
}

TEST_F(WindowManagerTest, NonAnimatedWindowCannotHideItselfInOnAfterShow) {
  // A first show and hide creates the window, so the hook can be installed before the show under
  // test.
  auto* w = mgr->ShowWindow<PopupA>(false, nullptr);
  mgr->HideWindow<PopupA>(false);
  w->onHook = [w](const std::string& hook) {
    if (hook != "OnAfterShow") return;
    w->Hide(false);  // refused: the window enters the shown registry after this hook
    // In the next frame the window is in the shown registry, so the same hide is accepted.
    w->DelayDoActionNextFrame([w] { w->Hide(false); });
  };
  mgr->ShowWindow<PopupA>(false, nullptr);
  EXPECT_TRUE(mgr->IsWindowShown<PopupA>());
  // The action is already queued and does not depend on the hook, so removing the hook leaves it
  // in place.
  w->onHook = nullptr;
  world.StepFrames(2);
  EXPECT_FALSE(mgr->IsWindowShown<PopupA>()) << "the next-frame action hides it";
}

TEST_F(WindowManagerTest, DelayedActionsAndTweens) {
  auto* w = mgr->ShowWindow<PopupA>(false, nullptr);
  int ran = 0;
  // A negative delay counts as no wait: the action still runs once within the next two frames.
  w->DelayDoAction(-1.f, [&] { ++ran; });
  // A missing action is accepted and does nothing.
  w->DelayDoAction(0.f, nullptr);
  world.StepFrames(2);
  EXPECT_EQ(ran, 1);
  SceneObject* target = SceneObject::Create("Target", w->transform());
  bool done = false;
  w->ScaleTo(target->transform(), {1, 1, 1}, {3, 3, 3}, 0.f, [&] { done = true; });
  // Even with no duration the callback waits for the next frame, so a caller can finish its own
  // set-up after ScaleTo returns.
  EXPECT_FALSE(done);
  world.StepFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(target->transform()->localScale(), (engine::Vector3{3, 3, 3}));
  // A delayed action on the manager skips a window destroyed meanwhile.
  w->DelayDoAction(0.1f, [&] { ++ran; });
  mgr->DestroyWindow(w);
  // 20 frames are about 0.33 s, well past the 0.1 s delay, and the count is still 1.
  world.StepFrames(20);
  EXPECT_EQ(ran, 1);
}

TEST_F(WindowManagerTest, CanvasActiveSizeAndNotchOffset) {
  struct Case {
    int w, h;
    float factor;
    engine::Vector2 size;
  };
  auto* scaler = mgr->Root()->sceneObject()->GetComponent<engine::CanvasScaler>();
  // In this mode the factor alone decides the canvas size, so the expected values are simple
  // divisions.
  scaler->mode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  // At factor 2 the 1080 by 2340 screen gives a canvas of 1080 / 2 = 540 by 2340 / 2 = 1170.
  for (const Case& c : std::vector<Case>{{1080, 2340, 1.f, {1080, 2340}}, {1080, 2340, 2.f, {540, 1170}}}) {
    engine::ScreenTarget::SetSize(c.w, c.h);
    scaler->scale_factor = c.factor;
    world.StepFrame();
    EXPECT_EQ(mgr->GetCanvasActiveSize(), c.size) << c.factor;
  }
  // The design resolution does not follow the screen or the factor.
  EXPECT_EQ(mgr->GetCanvasDesignResolution(), (engine::Vector2{1080, 1920}));

  struct Notch {
    int w, h;
    bool opened;
  };
  auto* w = mgr->ShowWindow<PopupA>(false, nullptr);
  // The heights give ratios to the width of about 1.78, 1.85 and 2.17. The first leaves the panel
  // alone and the other two count as notched, so the limit lies between 1.78 and 1.85.
  for (const Notch& n : std::vector<Notch>{{1080, 1920, false}, {1080, 2000, true}, {1080, 2340, true}}) {
    engine::ScreenTarget::SetSize(n.w, n.h);
    auto* rect = w->panelCanvas()->sceneObject()->GetComponent<engine::RectTransform>();
    // Undoes the offset of the round before, so each result comes from its own screen size.
    rect->set_offset_max({0, 0});
    EXPECT_EQ(w->OpeniPhoneX(w->panelCanvas()), n.opened) << n.h;
    // An upper offset of -44 lowers the top edge of the panel by 44 units.
    EXPECT_EQ(rect->offset_max(), (n.opened ? engine::Vector2{0, -44} : engine::Vector2{0, 0})) << n.h;
  }
}

TEST_F(WindowManagerTest, GameUtilConvertsThroughTheUICamera) {
  world.StepFrame();
  // With this camera one screen pixel is one world unit from the same corner, so x and y come back
  // unchanged.
  const engine::Vector3 p = GameUtil::TransformScreenPos_To_UIWorldPos({100, 200});
  EXPECT_NEAR(p.x, 100.f, 1e-3);
  EXPECT_NEAR(p.y, 200.f, 1e-3);
  EXPECT_EQ(GameUtil::GetUICamera(), mgr->uiCamera()->currentCamera());
  EXPECT_EQ(GameUtil::GetUICanvasSize(), (std::pair<float, float>{1080.f, 1920.f}));
  int calls = 0;
  const auto token = mgr->SubscribeUICameraPreRender([&](UICamera&) { ++calls; });
  ASSERT_TRUE(token.has_value());
  // Rendering by hand raises the event exactly once, without stepping a frame.
  mgr->uiCamera()->currentCamera()->Render();
  EXPECT_EQ(calls, 1);
  // The callback holds a reference to a local counter, so it must be removed before the test ends.
  mgr->UnsubscribeUICameraPreRender(*token);
}

// Without a UI camera the manager still works: a subscription gives no token, the camera is null
// and the conversion returns the zero vector. Callers must check the token before using it.
TEST(WindowManagerWithoutCamera, EffectsSkipThePreRenderSubscription) {
  testing_support::TestWorld world;
  MakeUIRoot(false);
  UIManager* mgr = UIManager::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->uiCamera(), nullptr);
  EXPECT_FALSE(mgr->SubscribeUICameraPreRender([](UICamera&) {}).has_value());
  EXPECT_EQ(GameUtil::GetUICamera(), nullptr);
  EXPECT_EQ(GameUtil::TransformScreenPos_To_UIWorldPos({10, 10}), (engine::Vector3{}));
}

TEST(WindowManagerUIRoot, ComesFromItsTemplateWhenTheSceneHasNone) {
  testing_support::TestWorld world;
  // The template comes from the app's resources; without them there is nothing to test, so the
  // test is skipped.
  if (!engine::Resources::FileOf<engine::Template>("UI/Common/UI Root")) GTEST_SKIP() << "no app package here";
  UIManager* mgr = UIManager::Instance();
  ASSERT_NE(mgr, nullptr);
  ASSERT_NE(mgr->uiRoot(), nullptr);
  EXPECT_EQ(mgr->uiRoot()->sceneObject()->name(), "UI Root");
  ASSERT_NE(mgr->Root(), nullptr);
  ASSERT_NE(mgr->uiCamera(), nullptr);
  EXPECT_NE(mgr->uiCamera()->currentCamera(), nullptr);
  EXPECT_EQ(mgr->GetCanvasDesignResolution(), (engine::Vector2{1080, 1920}));
  // The layer root is a child of the canvas root, and a second request returns the same object.
  engine::Transform* popupRoot = mgr->GetTargetWindowRoot(UIWindowType::Popup);
  ASSERT_NE(popupRoot, nullptr);
  EXPECT_EQ(popupRoot->sceneObject()->name(), "PopupRoot");
  EXPECT_EQ(popupRoot->parent(), mgr->Root()->transform());
  EXPECT_EQ(mgr->GetTargetWindowRoot(UIWindowType::Popup), popupRoot) << "made once";
}

// The tagged canvas was created first and would be the first candidate, so only the exclusion
// makes the manager go on to the second one.
TEST(WindowManagerUIRoot, ParentOfTheFirstUntaggedRootCanvas) {
  testing_support::TestWorld world;
  SceneObject* holder = SceneObject::Create("Holder");
  SceneObject* tagged = SceneObject::Create("Tagged", holder->transform());
  tagged->AddComponent<engine::Canvas>();
  tagged->SetTag("Excluded");
  SceneObject* other = SceneObject::Create("Other");
  SceneObject* canvas = SceneObject::Create("Main", other->transform());
  canvas->AddComponent<engine::Canvas>();
  // Must be set before the manager is first asked for, since that is when the root is chosen.
  UIResourceDefine::excludeTagsForUIRoot = {"Excluded"};
  UIManager* mgr = UIManager::Instance();
  // The list is static. It is cleared before the first assertion, because a failing one leaves the
  // test early and the tag would stay for later tests.
  UIResourceDefine::excludeTagsForUIRoot.clear();
  ASSERT_NE(mgr, nullptr);
  // The UI root is the parent of the canvas, while Root() is the canvas itself.
  EXPECT_EQ(mgr->uiRoot(), other->transform());
  EXPECT_EQ(mgr->Root()->sceneObject(), canvas);
}

TEST(UIHelper, FindDeepChildTakesPathsAndSearchesDepthFirst) {
  testing_support::TestWorld world;
  SceneObject* root = SceneObject::Create("R");
  SceneObject* a = SceneObject::Create("A", root->transform());
  SceneObject* deep = SceneObject::Create("X", SceneObject::Create("Inner", a->transform())->transform());
  SceneObject* b = SceneObject::Create("B", root->transform());
  SceneObject* x2 = SceneObject::Create("X", b->transform());
  // The search must still enter this branch, since inactive objects count as well.
  a->SetActive(false);
  struct Case {
    std::string name;
    SceneObject* want;
  };
  // The plain name X finds the one under A/Inner, though the one under B is nearer the root: the
  // whole first branch is searched before the second. A path such as B/X selects the other.
  for (const Case& c : std::vector<Case>{{"X", deep},
                                         {"B/X", x2},
                                         {"A/Inner", deep->transform()->parent()->sceneObject()},
                                         {"Nope", nullptr},
                                         {"", nullptr}}) {
    engine::Transform* got = LV_UIHelper::FindDeepChild(root, c.name);
    EXPECT_EQ(got ? got->sceneObject() : nullptr, c.want) << c.name;
  }
  // A null root gives null, so a lookup on a missing object needs no check of its own.
  EXPECT_EQ(LV_UIHelper::FindDeepChild(nullptr, "X"), nullptr);
}

}  // namespace
