#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "support/test_world.h"
#include "support/ui_test_driver.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_DragCallBackSR.h"
#include "ui/lists_test_support.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace lists_test;

struct ListSetup {
  bool horizontal = true;
  int views = 3;
  int perLine = 1;
  int entries = 10;
  Vector2 viewSize{1080, 1920};
  float paddingHead = 0;
  bool byDistance = true;
  bool onePage = false;
  bool adsorb = true;
};

using Event = std::tuple<int, int, int>;  // ring index, data before, data after

// A full-screen snap list on the screen's canvas, started by the frame loop and put at its head.
struct SnapList {
  explicit SnapList(testing_support::TestWorld& w) : world(w) {}
  ~SnapList() { engine::Input::instance().reset(); }

  void Build(const ListSetup& setup) {
    const Vector2 screen{static_cast<float>(engine::ScreenTarget::width()),
                         static_cast<float>(engine::ScreenTarget::height())};
    SceneObject* canvas = MakeCanvas();
    list = MakePanel("List", canvas->transform(), screen);
    sr = list->AddComponent<LV_DragCallBackSR>();
    sr->horizontal = setup.horizontal;
    sr->vertical = !setup.horizontal;
    sr->content = engine::Handle<engine::RectTransform>(MakeContent(list->transform(), screen));
    tool = list->AddComponent<LV_AttachSRTool>();
    tool->isHorizontal = setup.horizontal;
    tool->countPerLine = setup.perLine;
    tool->realTarCount = setup.entries;
    tool->maxShowCount = setup.views;
    tool->paddingHead = setup.paddingHead;
    tool->adsorbByDistance = setup.byDistance;
    tool->dragOnlyOnePage = setup.onePage;
    tool->isAdsorb = setup.adsorb;
    tool->sr = engine::Handle<LV_DragCallBackSR>(sr);
    for (int i = 0; i < setup.views; ++i) {
      SceneObject* v = SceneObject::Create("View", sr->content->transform());
      tool->items.emplace_back(Rect(v, setup.viewSize, {0.f, 1.f}, {0.f, 1.f}));
    }
    tool->onIDChanged.Add([this](const AdsorbSrToolArgs& a) {
      events.emplace_back(a.itemIndex, a.beforeID, a.afterID);
      ++eventsThisFrame;
    });
    tool->onDragEndToChooseCatalog.Add([this](int c) { chosen.push_back(c); });
    world.StepFrame();  // Start: measure, size the content, Init
    tool->Set2TargetPos(0);
  }

  float Offset() const { return tool->Offset(); }
  void SetOffset(float offset) {
    Vector2 p = sr->content->anchored_position();
    if (tool->isHorizontal) p.x = -offset;
    else p.y = offset;
    sr->content->set_anchored_position(p);
  }
  // Every view sits on the line of the entry it shows.
  void ExpectViewsOnTheirLines() {
    for (size_t i = 0; i < tool->items.size(); ++i) {
      const Vector2 p = tool->items[i]->anchored_position();
      const float along = tool->isHorizontal ? p.x : -p.y;
      EXPECT_NEAR(along, tool->GetAnchorPosByLineIndex(tool->itemsId()[i] / tool->countPerLine), 0.5f)
          << "view " << i << " shows " << tool->itemsId()[i];
    }
  }
  Vector2 Centre() const {
    return {static_cast<float>(engine::ScreenTarget::width()) * 0.5f,
            static_cast<float>(engine::ScreenTarget::height()) * 0.5f};
  }

  testing_support::TestWorld& world;
  SceneObject* list = nullptr;
  LV_DragCallBackSR* sr = nullptr;
  LV_AttachSRTool* tool = nullptr;
  std::vector<Event> events;
  std::vector<int> chosen;
  int eventsThisFrame = 0;
};

class SnapListTest : public ::testing::Test, public SnapList {
 protected:
  SnapListTest() : SnapList(ownWorld) {}
  testing_support::TestWorld ownWorld;
};

// Seven entries, two a line, six views (a vertical grid of 500x800 views on a 1920-high canvas): where the content
// is put decides the bindings; the last line past the data is bound to index 7, which the user shows empty.
TEST_F(SnapListTest, BindingFollowsTheTargetOffset) {
  Build({.horizontal = false, .views = 6, .perLine = 2, .entries = 7, .viewSize = {500, 800}});
  EXPECT_EQ(tool->itemsLines(), 3);
  EXPECT_EQ(tool->realItemsLines(), 4);
  struct Row {
    float target;
    float offset;
    std::vector<int> ids;
    int head;
    int lines;
  };
  const std::vector<Row> rows = {
      {0, 0, {0, 1, 2, 3, 4, 5}, 0, 0},       {-50, 0, {0, 1, 2, 3, 4, 5}, 0, 0},  // before the head
      {700, 700, {0, 1, 2, 3, 4, 5}, 0, 0},                                        // not a whole line yet
      {1280, 1280, {6, 7, 2, 3, 4, 5}, 2, 1},  // the end: 3200 of content on 1920 of canvas
      {9000, 1280, {6, 7, 2, 3, 4, 5}, 2, 1},  // past the end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("target " + std::to_string(row.target));
    tool->Set2TargetPos(row.target);
    EXPECT_FLOAT_EQ(Offset(), row.offset);
    EXPECT_EQ(tool->itemsId(), row.ids);
    EXPECT_EQ(tool->nowHierarchyHeadIndex(), row.head);
    EXPECT_EQ(tool->curMovedLinesCount(), row.lines);
    ExpectViewsOnTheirLines();
  }
  EXPECT_TRUE(events.empty()) << "the full re-layout reports no re-binding";
  // A target entry is a line: entry 5 is on line 2 (1600), clamped to the end of the range.
  tool->Set2TagetIdPos(5);
  EXPECT_FLOAT_EQ(Offset(), 1280.f);
  tool->Set2TagetIdPos(3);
  EXPECT_FLOAT_EQ(Offset(), 800.f);
  tool->Set2TagetIdPos(7);  // past the data: ignored
  EXPECT_FLOAT_EQ(Offset(), 800.f);
}

// A scripted scroll of a ten-entry pager with three screen-wide views: one line moves a frame, each move tells the
// user which view now shows which entry; a jump of two lines moves one, finds the next line misplaced and lays the
// list out again at that line's place, reporting the views whose entry changed.
TEST_F(SnapListTest, ScriptedScrollReportsEachRebinding) {
  Build({.views = 3, .entries = 10, .adsorb = false});
  struct Frame {
    float offset;
    std::vector<Event> events;
    std::vector<int> ids;
  };
  const std::vector<Frame> script = {
      {500, {}, {0, 1, 2}},           {1100, {{0, 0, 3}}, {3, 1, 2}}, {2200, {{1, 1, 4}}, {3, 4, 2}},
      {3300, {{2, 2, 5}}, {3, 4, 5}}, {2200, {{2, 5, 2}}, {3, 4, 2}}, {4400, {{2, 2, 5}, {0, 3, 6}}, {6, 4, 5}},
      {5400, {}, {6, 4, 5}},  // where the re-layout put it: still
  };
  for (size_t f = 0; f < script.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    events.clear();
    SetOffset(script[f].offset);
    world.StepFrame();
    EXPECT_EQ(events, script[f].events);
    EXPECT_EQ(tool->itemsId(), script[f].ids);
    ExpectViewsOnTheirLines();
    if (f == 5) {
      EXPECT_FLOAT_EQ(Offset(), 5400.f) << "the re-layout moves the content to the misplaced line's place";
    }
  }
  EXPECT_EQ(tool->nowHierarchyHeadIndex(), 1);
}

// A fling through the event system (no snapping, so inertia carries it): at most one line a frame, every report
// continues the view's last binding, and when it stops the views are consecutive and on their lines.
TEST_F(SnapListTest, FlingMovesAtMostOneLineAFrame) {
  Build({.views = 3, .entries = 50, .viewSize = {540, 1920}, .adsorb = false});
  std::map<int, int> shown;
  for (int i = 0; i < 3; ++i) shown[i] = tool->itemsId()[static_cast<size_t>(i)];
  testing_support::UiTestDriver driver(world);
  ASSERT_TRUE(driver.DragBy(UiTarget::At(UiPoint{900, 960}), UiPoint{-800, 0}, 4));
  int maxPerFrame = 0;
  for (int frame = 0; frame < 600 && (sr->velocity().x != 0.f || frame < 2); ++frame) {
    eventsThisFrame = 0;
    world.StepFrame();
    maxPerFrame = std::max(maxPerFrame, eventsThisFrame);
  }
  EXPECT_EQ(sr->velocity().x, 0.f) << "the fling stopped";
  EXPECT_GT(Offset(), 2000.f) << "the fling carried the list several lines";
  EXPECT_LE(maxPerFrame, 1);
  ASSERT_FALSE(events.empty());
  for (const auto& [view, before, after] : events) {
    EXPECT_EQ(before, shown[view]) << "view " << view;
    shown[view] = after;
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i], tool->itemsId()[static_cast<size_t>(i)]);
  const int head = tool->nowHierarchyHeadIndex();
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(tool->itemsId()[static_cast<size_t>((head + k) % 3)], tool->itemsId()[static_cast<size_t>(head)] + k);
  ExpectViewsOnTheirLines();
}

// Gesture snaps of a pager: the average speed of the whole drag against the step speed, both in design units
// (pointer and speed scaled by canvas width / 1080), so the same physical fling decides alike on any screen.
TEST(SnapListGestureTest, StepsOneEntryByScaledSpeed) {
  struct Row {
    const char* what;
    int width, height;
    int startEntry;
    float dx;
    int frames;
    bool onePage;
    int expected;
  };
  const std::vector<Row> rows = {
      {"fast to the left steps to the next", 1080, 1920, 0, -300, 10, false, 1},
      {"slow snaps back", 1080, 1920, 0, -300, 60, false, 0},
      {"fast to the right at the first stays on it", 1080, 1920, 0, 300, 10, false, 0},
      {"fast to the right steps back", 1080, 1920, 3, 300, 10, false, 2},
      {"fast at the last stays on it", 1080, 1920, 9, -300, 10, false, 9},
      {"long fast drag steps from the entry at release", 1080, 1920, 2, -700, 10, false, 4},
      {"long fast drag steps from the entry at drag start", 1080, 1920, 2, -700, 10, true, 3},
      {"720 wide: 1080 px/s is above the scaled step speed", 720, 1280, 0, -200, 10, false, 1},
      {"720 wide: 810 px/s is below it", 720, 1280, 0, -150, 10, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TestWorld w;
    engine::ScreenTarget::SetSize(row.width, row.height);
    SnapList s(w);
    const float width = static_cast<float>(row.width);
    s.Build({.views = 3,
             .entries = 10,
             .viewSize = {width, static_cast<float>(row.height)},
             .byDistance = false,
             .onePage = row.onePage});
    EXPECT_FLOAT_EQ(s.tool->canvasSize().x, width);
    EXPECT_FLOAT_EQ(s.tool->dragNextSpeed, 1000.f * width / 1080.f);
    s.tool->Set2TagetIdPos(row.startEntry);
    w.StepFrame();
    Swipe(w, s.Centre(), {row.dx, 0}, row.frames);
    ASSERT_EQ(s.chosen.size(), 1u);
    EXPECT_EQ(s.chosen[0], row.expected);
    EXPECT_TRUE(s.tool->isPlayingAdsorbTween());
    w.StepFrames(40);
    EXPECT_FALSE(s.tool->isPlayingAdsorbTween());
    EXPECT_NEAR(s.Offset(), width * static_cast<float>(row.expected), 1.f);
  }
}

// Distance snaps: released within half a view (plus the head padding) of the head it goes back to the head,
// otherwise to the entry showing.
TEST(SnapListDistanceTest, GoesToTheShowingEntryOrTheHead) {
  struct Row {
    float paddingHead;
    float dx;
    float expectedOffset;
  };
  const std::vector<Row> rows = {
      {0, -400, 0}, {0, -700, 1080}, {100, -600, 0}, {100, -800, 1180}, {0, -1700, 2160},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("padding " + std::to_string(row.paddingHead) + ", drag " + std::to_string(row.dx));
    testing_support::TestWorld w;
    SnapList s(w);
    s.Build({.views = 3, .entries = 10, .paddingHead = row.paddingHead});
    Swipe(w, {1000, 960}, {row.dx, 0}, 60);
    ASSERT_EQ(s.chosen.size(), 1u);
    w.StepFrames(40);
    EXPECT_NEAR(s.Offset(), row.expectedOffset, 1.f);
  }
}

TEST_F(SnapListTest, ADragThatInterruptsASnapCountsAsSnappingUntilItsOwnSnapEnds) {
  Build({.views = 3, .entries = 10});
  Swipe(world, {1000, 960}, {-700, 0}, 30);
  ASSERT_TRUE(tool->isPlayingAdsorbTween());
  world.StepFrames(5);
  Queue(engine::InputEvent::Type::Down, 0, {900, 960});
  world.StepFrame();
  for (int i = 1; i <= 10; ++i) {
    Queue(engine::InputEvent::Type::Move, 0, {900.f - 20.f * static_cast<float>(i), 960});
    world.StepFrame();
  }
  world.StepFrames(40);
  EXPECT_TRUE(tool->isPlayingAdsorbTween()) << "the interrupted snap was stopped, not completed";
  Queue(engine::InputEvent::Type::Up, 0, {700, 960});
  world.StepFrames(40);
  EXPECT_FALSE(tool->isPlayingAdsorbTween());
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(SnapListTest, StepsStopAtEitherEnd) {
  Build({.views = 3, .entries = 10});
  tool->Move2NextLast(false);
  EXPECT_FALSE(tool->isPlayingAdsorbTween()) << "no entry before the first";
  tool->Move2NextLast(true);
  EXPECT_TRUE(tool->isPlayingAdsorbTween());
  world.StepFrames(40);
  EXPECT_NEAR(Offset(), 1080.f, 1.f);
  tool->Set2TagetIdPos(9);
  tool->Move2NextLastImmediately(true);
  EXPECT_NEAR(Offset(), 9720.f, 1.f);
  tool->Move2NextLastImmediately(false);
  EXPECT_NEAR(Offset(), 8640.f, 1.f);
  world.StepFrame();
  ExpectViewsOnTheirLines();
}

// Lists too short to scroll, and lists whose views do not fill one line: neutral positions, never NaN, no crash.
TEST_F(SnapListTest, DegenerateListsStayNeutral) {
  {
    SCOPED_TRACE("one screen-wide entry: no scrollable range");
    Build({.views = 1, .entries = 1});
    EXPECT_EQ(tool->Range(), 0.f);
    EXPECT_EQ(tool->SnapValue(0), 0.f);
    EXPECT_EQ(tool->SnapValue(5), 0.f);
    tool->Set2TargetPos(500);
    EXPECT_EQ(Offset(), 0.f);
    Swipe(world, {1000, 960}, {-300, 0}, 10);
    world.StepFrames(40);
    EXPECT_TRUE(std::isfinite(Offset()));
    EXPECT_NEAR(Offset(), 0.f, 1.f);
  }
}

TEST_F(SnapListTest, FewerViewsThanALineDoNotRecycle) {
  world.ExpectLog(engine::LogType::Error, "do not fill one line");
  Build({.horizontal = false, .views = 1, .perLine = 2, .entries = 10, .viewSize = {500, 800}});
  EXPECT_EQ(tool->itemsLines(), 0);
  for (float offset : {300.f, 1700.f, 3000.f}) {
    SetOffset(offset);
    world.StepFrame();
  }
  EXPECT_TRUE(events.empty());
  tool->Set2TargetPos(1000);
  SUCCEED();
}

TEST_F(SnapListTest, ShowingIndexIsTrackedWithoutRecycling) {
  Build({.views = 3, .entries = 3});
  std::vector<int> showing;
  tool->onCurShowingIndexChanged.Add([&](int i) { showing.push_back(i); });
  for (float offset : {300.f, 600.f, 1500.f, 1700.f, 2000.f, 100.f}) {
    SetOffset(offset);
    world.StepFrame();
  }
  EXPECT_EQ(showing, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(events.empty()) << "three entries on three views never recycle";
}

}  // namespace
