/*
 * Drives GameMainWindow's tab switching directly, with fake panels in place of the real ones, and
 * compares what happened with exact ordered lists. A test calls Build first, which assembles a
 * small scene, takes the window through its set-up steps and empties the hook list. It then calls
 * ChangeSelectPanel, advances game time with Run or StepFrame, and reads three shared records:
 * panel hooks in calls, slide events in events and menu payloads in payloads. Tabs are addressed
 * by position, while panels are tagged by type number, so position 3 appears as "2:" in the hook
 * list.
 */
#include "home/windows/GameMainWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "engine/fx/animator.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "home/HomeWindows.h"
#include "support/test_world.h"
#include "ui/shared/IGameMainPanel.h"

namespace {

using engine::SceneObject;
using T = GameMainPanelType;

// A tab panel that writes each hook it gets into the scene's call list.
class FakePanel : public engine::Behaviour, public IGameMainPanel {
 public:
  T type = T::Gallery;
  std::string tag;
  // While this is null, Note drops the hook; Build points it at the fixture's list before Init, so
  // the set-up hooks are recorded too.
  std::vector<std::string>* calls = nullptr;
  void PanelInit() override { Note("init"); }
  void SetToTop() override { Note("top"); }
  void OnPanelInitEnd() override { Note("initEnd"); }
  void OnBeforeShow() override { Note("beforeShow"); }
  void OnAfterShow() override { Note("afterShow"); }
  void OnBeforeHide() override { Note("beforeHide"); }
  void OnAfterHide() override { Note("afterHide"); }
  void OnPanelDestory() override { Note("destroy"); }
  GameMainPanelType GetGameMainPanelType() const override { return type; }

 private:
  // Entries join the type number and the hook: the Mine panel about to show writes "2:beforeShow".
  void Note(const char* hook) {
    if (calls) calls->push_back(tag + ":" + hook);
  }
};

engine::RectTransform* Rect(SceneObject* o) { return engine::EnsureRectTransform(o); }

constexpr double kFrame = 0.05;

// The main window over fake panels, driven by its manager's steps (init, show) without a window manager: the
// switches, their hooks, events and slides on a fixed frame of 0.05 s of game time.
class GameMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetFrameDelta(kFrame);
    // Has to come before Build, because the window makes its four buttons from the single item
    // built there.
    RegisterHomeWindows();  // the menu button's fields, so its copies keep their parts
    // Both numbers are tab positions, the one left first: going from Gallery to Mine writes "start
    // 0>3".
    starts = UIBridge::onChangePanelStart.Connect([this](const std::shared_ptr<ChangePanelStartArgs>& a) {
      events.push_back("start " + std::to_string(a->lastShowingIndex) + ">" + std::to_string(a->curShowingIndex));
    });
    ends = UIBridge::onChangePanelEnd.Connect([this](const std::shared_ptr<ChangePanelEndArgs>& a) {
      events.push_back("end " + std::to_string(a->lastShowingIndex) + ">" + std::to_string(a->curShowingIndex));
    });
    // Keeps both fields of the payload as numbers, so a test can see that each holds the tab's
    // type and not its position.
    menus = UIAction::onClickBottomMenue.Connect([this](const std::shared_ptr<ClickBottomMenueArgs>& a) {
      payloads.emplace_back(a->munueIndex, static_cast<int>(a->bottomMainMenue));
    });
  }

  // Panels of these types, in this template order.
  void Build(const std::vector<T>& panelTypes) {
    SceneObject* root = SceneObject::Create("GameMainWindow");
    Rect(root);
    SceneObject* panelsRoot = SceneObject::Create("Panels", root->transform());
    Rect(panelsRoot);
    for (T t : panelTypes) {
      SceneObject* o = SceneObject::Create("Panel" + std::to_string(static_cast<int>(t)), panelsRoot->transform());
      Rect(o)->set_size_delta({1080, 1720});
      auto* p = o->AddComponent<FakePanel>();
      // Type, tag and list are set before the window's Init, which sorts the panels by type and
      // fires their first hooks.
      p->type = t;
      p->tag = std::to_string(static_cast<int>(t));
      p->calls = &calls;
      panels.push_back(p);
    }
    SceneObject* bar = SceneObject::Create("BottomMenu", root->transform());
    SceneObject* item = SceneObject::Create("MenuItem", bar->transform());
    Rect(item);
    SceneObject* click = SceneObject::Create("ClickBtn", item->transform());
    Rect(click)->set_size_delta({200, 200});
    click->AddComponent<engine::Image>();
    auto* menu = item->AddComponent<GameMainWindowMenuItem>();
    menu->clickBtn = engine::Handle<engine::Button>(click->AddComponent<engine::Button>());
    auto* animator = item->AddComponent<engine::Animator>();
    // These names have to match the states the menu item plays; later tests read
    // "BottomMenuSelect" and "BottomMenuSelecting" back from the animator.
    for (const char* state : {"BottomMenuSelecting", "BottomMenuUnselecting", "BottomMenuSelect", "BottomMenuUnselect"})
      animator->controller.states.push_back({state, 0.25f, false, {}});
    menu->menuItemAnimator = engine::Handle<engine::Animator>(animator);
    window = root->AddComponent<GameMainWindow>();
    // The window finds its panels, template button and bar through these handles, so they are
    // filled in before Init.
    window->panelsRoot = engine::Handle<engine::RectTransform>(Rect(panelsRoot));
    window->theFirstMenuItem = engine::Handle<SceneObject>(item);
    window->bottomMenuRt = engine::Handle<engine::RectTransform>(Rect(bar));
    // Keep this order: all panels are initialised first, then told that initialisation has ended,
    // and only then is the selected one shown.
    window->Init();
    window->InitEnd();
    window->BeforeShow(nullptr);
    window->AfterShow(nullptr);
    world.StepFrame();
    // Set-up hooks move to their own list, so a test's calls start empty. The events and payloads
    // lists are not cleared here.
    setUpCalls = calls;
    calls.clear();
  }
  // Gives null for a type that was not passed to Build; the tests use the result unchecked, so
  // they ask only for types they built.
  FakePanel* PanelOf(T t) const {
    for (FakePanel* p : panels)
      if (p->type == t) return p;
    return nullptr;
  }
  // Rounds instead of truncating: 0.3 / 0.05 comes out just under 6 in floating point, and a plain
  // cast would run 5 frames instead of 6.
  void Run(double seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  int CountCalls(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  testing_support::TestWorld world;
  GameMainWindow* window = nullptr;
  // Non-owning pointers: the components belong to their scene objects.
  std::vector<FakePanel*> panels;
  std::vector<std::string> calls;
  std::vector<std::string> setUpCalls;
  std::vector<std::string> events;
  std::vector<std::pair<int, int>> payloads;
  // Members are destroyed in reverse order, so these connections go before the lists their
  // handlers write to.
  engine::ScopedConnection starts, ends, menus;
};

TEST_F(GameMainWindowTest, SetUpOrdersTheTabsAndInitialisesEachPanelOnce) {
  Build({T::Mine, T::Gallery});  // template order differs from the tab order: the window sorts by type
  // Initialisation runs in two passes over the panels, and only the selected Gallery gets show
  // hooks; Mine is initialised but stays hidden.
  EXPECT_EQ(setUpCalls,
            (std::vector<std::string>{"0:init", "2:init", "0:initEnd", "2:initEnd", "0:beforeShow", "0:afterShow"}));
  // All four tabs are listed although two panels were built. Their type numbers run 0, 5, 6, 2, so
  // a position must not be used as a type.
  EXPECT_EQ(window->panelTypes, (std::vector<T>{T::Gallery, T::Discovery, T::FaceBookAct, T::Mine}));
  ASSERT_EQ(window->menuItems.size(), 4u);
  const char* names[] = {"MenuItem0", "MenuItem1", "MenuItem2", "MenuItem3"};
  for (int i = 0; i < 4; ++i) {
    GameMainWindowMenuItem* item = window->menuItems[static_cast<size_t>(i)].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sceneObject()->name(), names[i]);
    EXPECT_EQ(item->index, i);
    EXPECT_EQ(item->menuType, window->panelTypes[static_cast<size_t>(i)]);
    EXPECT_EQ(item->showsSelected(), i == 0) << "item " << i;
    EXPECT_TRUE(item->sceneObject()->ActiveSelf()) << "all four buttons show";
  }
  // PanelAt takes a tab position and keeps the gaps: Mine stays at 3 instead of moving up to 1.
  EXPECT_EQ(window->PanelAt(0), PanelOf(T::Gallery));
  EXPECT_EQ(window->PanelAt(1), nullptr);
  EXPECT_EQ(window->PanelAt(2), nullptr);
  EXPECT_EQ(window->PanelAt(3), PanelOf(T::Mine));
  EXPECT_TRUE(PanelOf(T::Gallery)->sceneObject()->ActiveSelf());
  EXPECT_FALSE(PanelOf(T::Mine)->sceneObject()->ActiveSelf());
  EXPECT_EQ(GameMainWindow::instance(), window);
}

// Taps on the selected tab feed the double-tap check: the second within 0.8 s of game time scrolls to the top.
TEST_F(GameMainWindowTest, ASecondTapOnTheSelectedTabWithinTheLimitScrollsToTheTop) {
  struct Case {
    // Seconds between the two taps, followed by the number of scrolls expected. 0.75 s is 15
    // frames, just inside the limit; 0.9 s is 18 frames, outside it.
    double gap;
    int tops;
  };
  const Case cases[] = {{0.5, 1}, {0.9, 0}, {0.75, 1}};
  Build({T::Gallery, T::Mine});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap);
    // Without this wait, the last tap of one case could pair with the first tap of the next and
    // add a scroll.
    Run(2.0);  // well past any earlier tap
    calls.clear();
    // The arguments are position, end callback, ignoreTween and animate. The result is false
    // because nothing is switched, yet the tap's time is still recorded.
    EXPECT_FALSE(window->ChangeSelectPanel(0, nullptr, false, true));
    Run(c.gap);
    EXPECT_FALSE(window->ChangeSelectPanel(0, nullptr, false, true));
    EXPECT_EQ(CountCalls("0:top"), c.tops);
    EXPECT_TRUE(payloads.empty()) << "a tap on the selected tab is no switch";
  }
  // The first tap after entering a tab only records its time.
  ASSERT_TRUE(window->ChangeSelectPanel(3, nullptr, false, true));
  // The next tap comes 0.5 s after the switch, inside the limit, and still must not scroll:
  // entering a tab does not count as its first tap.
  Run(0.5);
  calls.clear();
  EXPECT_FALSE(window->ChangeSelectPanel(3, nullptr, false, true));
  EXPECT_EQ(CountCalls("2:top"), 0);
  // Now 0.3 s after the recorded tap, so this one completes the pair.
  Run(0.3);
  EXPECT_FALSE(window->ChangeSelectPanel(3, nullptr, false, true));
  EXPECT_EQ(CountCalls("2:top"), 1);
}

TEST_F(GameMainWindowTest, AnAnimatedSwitchSlidesRunsItsHooksAndEventsInOrder) {
  Build({T::Gallery, T::Mine});
  bool finished = false;
  ASSERT_TRUE(window->ChangeSelectPanel(
      3, [&] { finished = true; }, false, true));
  // Everything checked before the first frame happens inside the call itself: the flag, both
  // before-hooks, the start event and the menu payload. The after-hooks, the end event and the
  // callback wait for the slide to finish.
  EXPECT_TRUE(GameMainWindow::isTweeningPanel);
  EXPECT_TRUE(GameMainTabSlide::isTweeningPanel) << "the cells read the same flag";
  EXPECT_EQ(calls, (std::vector<std::string>{"0:beforeHide", "2:beforeShow"}));
  EXPECT_EQ(events, (std::vector<std::string>{"start 0>3"}));
  EXPECT_EQ(payloads, (std::vector<std::pair<int, int>>{{2, 2}})) << "the Mine type, not the position";
  // One frame puts both panels partway, so the signs of their x positions show the direction of
  // the slide.
  world.StepFrame();
  // Moving right in the menu: the new panel comes in from the right, the old one leaves to the left.
  auto* gallery = PanelOf(T::Gallery)->sceneObject()->GetComponent<engine::RectTransform>();
  auto* mine = PanelOf(T::Mine)->sceneObject()->GetComponent<engine::RectTransform>();
  EXPECT_GT(mine->transform()->localPosition().x, 0.f);
  EXPECT_LT(gallery->transform()->localPosition().x, 0.f);
  EXPECT_FALSE(finished);
  // With the frame above this makes 0.45 s, enough for the slide to finish.
  Run(0.4);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(GameMainWindow::isTweeningPanel);
  EXPECT_FALSE(gallery->sceneObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(mine->transform()->localPosition().x, 0.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"0:beforeHide", "2:beforeShow", "0:afterHide", "2:afterShow"}));
  EXPECT_EQ(events, (std::vector<std::string>{"start 0>3", "end 0>3"}));
  // Back to the left: the new panel comes from the left.
  ASSERT_TRUE(window->ChangeSelectPanel(0, nullptr, false, true));
  world.StepFrame();
  EXPECT_LT(gallery->transform()->localPosition().x, 0.f);
  EXPECT_GT(mine->transform()->localPosition().x, 0.f);
  Run(0.4);
  EXPECT_TRUE(gallery->sceneObject()->ActiveSelf());
  EXPECT_FALSE(mine->sceneObject()->ActiveSelf());
}

TEST_F(GameMainWindowTest, ATapDuringASlideIsRefusedAndASwitchThatIgnoresItEndsItFirst) {
  Build({T::Gallery, T::Mine});
  ASSERT_TRUE(window->ChangeSelectPanel(3, nullptr, false, true));
  // Two frames in, the slide is still running, so the next call meets it halfway.
  Run(0.1);
  EXPECT_FALSE(window->ChangeSelectPanel(0, nullptr, false, true)) << "refused, not queued";
  // Long enough for a queued switch to show up as a second start event; the list below has none.
  Run(0.4);
  EXPECT_EQ(window->curSelectingIndex, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0>3", "end 0>3"}));
  // ignoreTween during a slide: the running slide ends at once, with its end hooks and event, then the new one
  // starts; no panel is switched off under the new slide.
  events.clear();
  calls.clear();
  ASSERT_TRUE(window->ChangeSelectPanel(0, nullptr, false, true));
  Run(0.1);
  // The third argument lets this call through where the earlier tap was refused.
  ASSERT_TRUE(window->ChangeSelectPanel(3, nullptr, true, true));
  // The cut-off slide reports its end before the new start, and the new slide begins from 0, the
  // tab that had just been entered.
  EXPECT_EQ(events, (std::vector<std::string>{"start 3>0", "end 3>0", "start 0>3"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"2:beforeHide", "0:beforeShow", "2:afterHide", "0:afterShow",
                                             "0:beforeHide", "2:beforeShow"}));
  // Runs past the time at which the cut-off slide would have ended, so a leftover end step that
  // hid Mine would be caught.
  Run(0.4);
  auto* mine = PanelOf(T::Mine)->sceneObject();
  EXPECT_TRUE(mine->ActiveSelf()) << "the panel entered last stays on";
  EXPECT_FALSE(PanelOf(T::Gallery)->sceneObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(mine->transform()->localPosition().x, 0.f);
  // An immediate switch during a slide ends it the same way.
  events.clear();
  ASSERT_TRUE(window->ChangeSelectPanel(0, nullptr, false, true));
  Run(0.1);
  ASSERT_TRUE(window->ChangeSelectPanel(3, nullptr, false, false));
  // The immediate switch adds no events of its own; both entries belong to the slide it ended.
  EXPECT_EQ(events, (std::vector<std::string>{"start 3>0", "end 3>0"}));
  EXPECT_TRUE(mine->ActiveSelf());
  EXPECT_FALSE(PanelOf(T::Gallery)->sceneObject()->ActiveSelf());
  EXPECT_FALSE(GameMainWindow::isTweeningPanel);
}

TEST_F(GameMainWindowTest, ATabWithoutItsPanelIsRefusedWithOneErrorLine) {
  Build({T::Gallery, T::Mine});
  world.ExpectLog(engine::LogType::Error, "has no panel in the template");
  // Discovery sits at position 1, so this call and the next name the same listed tab, once by
  // position and once by type. Story, 7 and -1 match no listed tab. The five refusals leave two
  // error lines.
  EXPECT_FALSE(window->ChangeSelectPanel(1, nullptr, false, true));
  EXPECT_FALSE(window->ChangeSelectPanel(T::Discovery, nullptr, false, false));
  EXPECT_FALSE(window->ChangeSelectPanel(T::Story, nullptr, true, false)) << "not in the tab list";
  EXPECT_FALSE(window->ChangeSelectPanel(7, nullptr, false, true));
  EXPECT_FALSE(window->ChangeSelectPanel(-1, nullptr, false, true));
  EXPECT_EQ(world.CountLogs(engine::LogType::Error, "has no panel in the template"), 2);
  EXPECT_EQ(window->curSelectingIndex, 0);
  EXPECT_TRUE(payloads.empty());
  EXPECT_TRUE(calls.empty());
}

// Every tab entered reports its type number in both fields.
TEST_F(GameMainWindowTest, TheMenuEventCarriesTheTypeNumberOfTheTabEntered) {
  Build({T::Gallery, T::Discovery, T::FaceBookAct, T::Mine});
  struct Case {
    int index;
    int type;
  };
  // Position, then type. Starting from tab 0, each step goes to a tab that is not selected, so
  // none is refused as a tap on the current one.
  const Case cases[] = {{1, 5}, {2, 6}, {3, 2}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    payloads.clear();
    ASSERT_TRUE(window->ChangeSelectPanel(c.index, nullptr, false, true));
    // Lets the slide finish; otherwise the next animated switch would be refused.
    Run(0.4);
    EXPECT_EQ(payloads, (std::vector<std::pair<int, int>>{{c.type, c.type}}));
    EXPECT_EQ(window->GetCurSelectingPanelType(), static_cast<T>(c.type));
  }
}

TEST_F(GameMainWindowTest, AnImmediateSwitchToTheSelectedTabStillRunsItsSteps) {
  Build({T::Gallery, T::Mine});
  engine::Animator* animator = window->menuItems[0]->menuItemAnimator.Get();
  ASSERT_NE(animator, nullptr);
  // Set-up may already have played states, so the check below counts from here.
  const int before = animator->playCount();
  // With animation this call would return false as a tap on the selected tab; without it, the same
  // panel goes through hide and show.
  ASSERT_TRUE(window->ChangeSelectPanel(0, nullptr, false, false));
  EXPECT_EQ(calls, (std::vector<std::string>{"0:beforeHide", "0:beforeShow"}));
  EXPECT_TRUE(PanelOf(T::Gallery)->sceneObject()->ActiveSelf());
  EXPECT_EQ(animator->playCount(), before + 2) << "unselect, then select, on the same button";
  EXPECT_EQ(animator->currentState(), "BottomMenuSelect");
  EXPECT_EQ(payloads, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_TRUE(events.empty()) << "no change-panel events without a slide";
}

TEST_F(GameMainWindowTest, CollectedPicturesBringTheGalleryToTheFront) {
  Build({T::Gallery, T::Mine});
  RaiseEvent(GameResponse::Data::onCollectedEventPics);
  EXPECT_TRUE(payloads.empty()) << "the gallery already shows";
  ASSERT_TRUE(window->ChangeSelectPanel(3, nullptr, false, true));
  Run(0.4);
  // Drops the payload of the move to Mine, leaving only what the bonus event causes.
  payloads.clear();
  GameResponse::Data::onCollectedBonusEventPics.Raise();
  // The selection changes as soon as the event is raised, before the slide has run.
  EXPECT_EQ(window->curSelectingIndex, 0);
  EXPECT_EQ(payloads, (std::vector<std::pair<int, int>>{{0, 0}}));
  Run(0.4);
  EXPECT_TRUE(PanelOf(T::Gallery)->sceneObject()->ActiveSelf());
}

TEST_F(GameMainWindowTest, MenuStatesAfterShowFollowTheSelection) {
  Build({T::Gallery, T::Mine});
  ASSERT_TRUE(window->ChangeSelectPanel(3, nullptr, false, false));
  window->AfterShow(nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window->menuItems[static_cast<size_t>(i)]->showsSelected(), i == 3) << i;
  // Showing the window puts the selected button in "BottomMenuSelecting", whereas a switch leaves
  // it in "BottomMenuSelect".
  EXPECT_EQ(window->menuItems[3]->menuItemAnimator->currentState(), "BottomMenuSelecting");
  // A position beyond the four buttons: AfterShow falls back to tab 0 and marks its button as
  // selected.
  window->curSelectingIndex = 9;
  window->AfterShow(nullptr);
  EXPECT_EQ(window->curSelectingIndex, 0);
  EXPECT_TRUE(window->menuItems[0]->showsSelected());
}

}  // namespace
