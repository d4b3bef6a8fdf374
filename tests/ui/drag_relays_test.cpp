/*
 * Sends simulated finger gestures into nested, stacked and paired scroll rectangles and checks
 * which content moves and how many begin, drag and end events come out. Each test wires its
 * components by hand, steps one frame, then plays input either as a whole Swipe or as queued
 * events followed by a frame step. Outcomes are read from the contents' anchored positions, the
 * Counts listeners and the recorded snap indices. Input is a shared singleton, so the fixtures
 * reset it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "framework/GameSystem.h"
#include "support/test_world.h"
#include "ui/lists/DragDirectionEvent.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_CustomDragScollRect.h"
#include "ui/lists/LV_DragCallBackSR.h"
#include "ui/lists/LV_DragCallBackSRSupportMulti.h"
#include "ui/lists/LV_SlideDragSR.h"
#include "ui/lists_test_support.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace lists_test;

struct Counts {
  int begins = 0, drags = 0, ends = 0;
  // The listeners hold the address of this object, so it must stay in place while the rectangle
  // can still report. Assigning `counts = {}` between gestures keeps them working, since it zeroes
  // the fields and leaves the address alone.
  void Watch(LV_DragCallBackSR& sr) {
    sr.onBeginDrag.Add([this](engine::PointerEventData&) { ++begins; });
    sr.onDrag.Add([this](engine::PointerEventData&) { ++drags; });
    sr.onEndDrag.Add([this](engine::PointerEventData&) { ++ends; });
  }
};

// A row that scrolls sideways (a snap-list rectangle) near the top of a vertical list that takes handed-over
// gestures.
class NestedListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* canvas = MakeCanvas();
    SceneObject* outerObj = MakePanel("Outer", canvas->transform(), {1080, 1920});
    outerContent = MakeContent(outerObj->transform(), {1080, 5000});
    outer = outerObj->AddComponent<LV_DragCallBackSRSupportMulti>();
    outer->horizontal = false;
    outer->content = engine::Handle<engine::RectTransform>(outerContent);
    SceneObject* row = SceneObject::Create("Row", outerContent->transform());
    // With the content's top at 1920, a row set 100 lower and 600 high spans y 1820 down to 1220.
    // The swipes below press at y 1520, its middle, so they land on the row.
    Rect(row, {1080, 600}, {0.5f, 1.f}, {0.5f, 1.f})->set_anchored_position({0, -100});
    row->AddComponent<engine::Image>();
    innerContent = MakeContent(row->transform(), {3000, 600});
    inner = row->AddComponent<LV_DragCallBackSR>();
    inner->vertical = false;
    inner->content = engine::Handle<engine::RectTransform>(innerContent);
    counts.Watch(*inner);
    world.StepFrame();
  }
  void TearDown() override { engine::Input::instance().reset(); }

  testing_support::TestWorld world;
  engine::RectTransform* outerContent = nullptr;
  engine::RectTransform* innerContent = nullptr;
  LV_DragCallBackSRSupportMulti* outer = nullptr;
  LV_DragCallBackSR* inner = nullptr;
  Counts counts;
};

// The first movement decides who scrolls for the whole gesture: across the row's axis (|dx| <= |dy|) the outer
// list, from begin to end, and the row reports nothing.
TEST_F(NestedListsTest, TheFirstMoveHandsACrossAxisGestureToTheOuterList) {
  // Nothing in SetUp assigns parentSR, so this proves that the row found the outer list by itself;
  // the handover cases below depend on that link.
  EXPECT_EQ(inner->parentSR.Get(), outer->sceneObject());
  struct Row {
    const char* what;
    Vector2 by;
    bool outerScrolls;
  };
  // The tie {200, 200} goes to the outer list because 200 <= 200, while {-300, 40} stays with the
  // row because 300 > 40.
  const std::vector<Row> rows = {
      {"up", {0, 300}, true},
      {"mostly up", {60, 300}, true},
      {"diagonal counts as vertical", {200, 200}, true},
      {"sideways", {-300, 0}, false},
      {"mostly sideways, then up", {-300, 40}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share one scene, so positions, leftover scroll speed and counters are cleared
    // before each swipe; otherwise one gesture's result would count towards the next.
    outerContent->set_anchored_position({0, 0});
    innerContent->set_anchored_position({0, 0});
    outer->stop_movement();
    inner->stop_movement();
    counts = {};
    Swipe(world, {700, 1520}, row.by, 10);
    if (row.outerScrolls) {
      EXPECT_GT(outerContent->anchored_position().y, 150.f);
      EXPECT_EQ(innerContent->anchored_position().x, 0.f);
      EXPECT_EQ(counts.begins + counts.drags + counts.ends, 0);
      EXPECT_FALSE(outer->dragging()) << "the outer list's drag ended with the gesture";
    } else {
      EXPECT_LT(innerContent->anchored_position().x, -150.f);
      EXPECT_EQ(outerContent->anchored_position().y, 0.f);
      EXPECT_EQ(counts.begins, 1);
      EXPECT_EQ(counts.ends, 1);
    }
    EXPECT_FALSE(inner->IsDragging());
    world.StepFrames(120);
  }
}

// A lone drag-reporting rectangle with a snap list on it.
class DragOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* canvas = MakeCanvas();
    SceneObject* list = MakePanel("List", canvas->transform(), {1080, 1920});
    content = MakeContent(list->transform(), {1080, 1920});
    sr = list->AddComponent<LV_DragCallBackSR>();
    sr->vertical = false;
    sr->content = engine::Handle<engine::RectTransform>(content);
    tool = list->AddComponent<LV_AttachSRTool>();
    tool->realTarCount = 10;
    tool->maxShowCount = 3;
    tool->sr = engine::Handle<LV_DragCallBackSR>(sr);
    for (int i = 0; i < 3; ++i)
      tool->items.emplace_back(Rect(SceneObject::Create("View", content->transform()), {1080, 1920}, {0, 1}, {0, 1}));
    tool->onDragEndToChooseCatalog.Add([this](int c) { snaps.push_back(c); });
    counts.Watch(*sr);
    world.StepFrame();
    tool->Set2TargetPos(0);
  }
  void TearDown() override { engine::Input::instance().reset(); }
  // Both moves go into the queue before the single frame step, so the two fingers are handled
  // within the same frame.
  void MoveBoth(Vector2 a, Vector2 b) {
    Queue(engine::InputEvent::Type::Move, 0, a);
    Queue(engine::InputEvent::Type::Move, 1, b);
    world.StepFrame();
  }

  testing_support::TestWorld world;
  engine::RectTransform* content = nullptr;
  LV_DragCallBackSR* sr = nullptr;
  LV_AttachSRTool* tool = nullptr;
  Counts counts;
  std::vector<int> snaps;
};

// A second finger neither begins a drag, nor moves the content, nor ends the first finger's drag.
TEST_F(DragOwnerTest, OnlyTheFirstFingerDrags) {
  Queue(engine::InputEvent::Type::Down, 0, {900, 900});
  Queue(engine::InputEvent::Type::Down, 1, {500, 1100});
  world.StepFrame();
  // Finger 0 goes left from 900 to 700 while finger 1 goes right from 500 to 800, so content that
  // listened to the wrong finger would move the other way.
  for (int i = 1; i <= 5; ++i) MoveBoth({900.f - 40.f * i, 900}, {500.f + 60.f * i, 1100});
  EXPECT_EQ(counts.begins, 1);
  EXPECT_TRUE(sr->IsDragging());
  const float followed = content->anchored_position().x;
  // Finger 0 has travelled 200, yet 160 is expected: the first step of 40 is spent on starting the
  // drag, and the content follows the remaining four, 4 * 40 = 160.
  EXPECT_NEAR(followed, -160.f, 1.f) << "the content follows the first finger only";
  Queue(engine::InputEvent::Type::Up, 1, {800, 1100});
  world.StepFrame();
  EXPECT_EQ(counts.ends, 0) << "the second finger's release does not end the first one's drag";
  EXPECT_TRUE(sr->IsDragging());
  EXPECT_TRUE(snaps.empty());
  Queue(engine::InputEvent::Type::Up, 0, {700, 900});
  world.StepFrame();
  EXPECT_EQ(counts.ends, 1);
  EXPECT_EQ(snaps.size(), 1u);
  EXPECT_FALSE(sr->IsDragging());
}

// The game pauses mid-drag: the drag ends with its last event (one snap); the finger's release after the return
// ends nothing a second time.
TEST(DragPauseTest, PauseEndsTheDragOnceAndTheLateReleaseIsIgnored) {
  testing_support::TestWorld world;
  GameSystem::Instance();
  SceneObject* canvas = MakeCanvas();
  SceneObject* list = MakePanel("List", canvas->transform(), {1080, 1920});
  auto* sr = list->AddComponent<LV_DragCallBackSR>();
  sr->vertical = false;
  sr->content = engine::Handle<engine::RectTransform>(MakeContent(list->transform(), {1080, 1920}));
  auto* tool = list->AddComponent<LV_AttachSRTool>();
  tool->realTarCount = 10;
  tool->maxShowCount = 3;
  tool->sr = engine::Handle<LV_DragCallBackSR>(sr);
  for (int i = 0; i < 3; ++i)
    tool->items.emplace_back(Rect(SceneObject::Create("View", sr->content->transform()), {1080, 1920}, {0, 1}, {0, 1}));
  Counts counts;
  counts.Watch(*sr);
  std::vector<int> snaps;
  tool->onDragEndToChooseCatalog.Add([&](int c) { snaps.push_back(c); });
  world.StepFrame();
  tool->Set2TargetPos(0);

  Queue(engine::InputEvent::Type::Down, 0, {900, 900});
  world.StepFrame();
  // Five moves of 100 take the finger from 900 to 400. Each reports one drag event, the first
  // included, which gives the total of 5 checked at the end.
  for (int i = 1; i <= 5; ++i) {
    Queue(engine::InputEvent::Type::Move, 0, {900.f - 100.f * i, 900});
    world.StepFrame();
  }
  ASSERT_TRUE(sr->IsDragging());
  // No frame is stepped before the checks that follow, so the end event and the snap have to
  // happen inside this call.
  engine::Engine::SendPause(true);
  EXPECT_EQ(counts.ends, 1);
  EXPECT_FALSE(sr->IsDragging());
  EXPECT_FALSE(sr->LastData().used);
  EXPECT_EQ(snaps.size(), 1u);
  engine::Engine::SendPause(false);
  world.StepFrame();
  // No release has been queued yet, so the finger still counts as down. This move must not revive
  // the drag, which is why the drag count stays at 5 and does not reach 6.
  Queue(engine::InputEvent::Type::Move, 0, {300, 900});
  world.StepFrame();
  Queue(engine::InputEvent::Type::Up, 0, {300, 900});
  world.StepFrames(3);
  EXPECT_EQ(counts.ends, 1) << "no second end for the same drag";
  EXPECT_EQ(snaps.size(), 1u) << "no second snap";
  EXPECT_EQ(counts.drags, 5);
}

// A vertical drag-reporting rectangle in front of a horizontal plain one: a clearly sideways gesture moves to the
// one behind in its first move and stays there; a clearly upright one never reaches it.
TEST(SlideDragTest, SidewaysGesturesMoveBehindUprightOnesStay) {
  struct Row {
    const char* what;
    Vector2 by;
    bool behindMoves;
  };
  const std::vector<Row> rows = {
      {"sideways", {-300, 0}, true},
      {"wider than 1.5 to 1", {-300, 100}, true},
      {"taller than 1.5 to 1", {40, 300}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Built anew for each case, so no scroll position or lock flag survives; the input singleton
    // is not part of it and is reset at the end of the loop body.
    testing_support::TestWorld world;
    SceneObject* canvas = MakeCanvas();
    SceneObject* back = MakePanel("Behind", canvas->transform(), {1080, 1920});
    engine::RectTransform* backContent = MakeContent(back->transform(), {3000, 1920});
    auto* behind = back->AddComponent<engine::ScrollRect>();
    behind->vertical = false;
    behind->content = engine::Handle<engine::RectTransform>(backContent);
    SceneObject* front = MakePanel("Front", back->transform(), {1080, 1920});
    engine::RectTransform* frontContent = MakeContent(front->transform(), {1080, 5000});
    auto* child = front->AddComponent<LV_DragCallBackSR>();
    child->horizontal = false;
    child->content = engine::Handle<engine::RectTransform>(frontContent);
    auto* slide = front->AddComponent<LV_SlideDragSR>();
    slide->behindSr = engine::Handle<engine::ScrollRect>(behind);
    slide->childSr = engine::Handle<LV_DragCallBackSR>(child);
    world.StepFrame();
    Swipe(world, {700, 900}, row.by, 10);
    if (row.behindMoves) {
      EXPECT_LT(backContent->anchored_position().x, -150.f);
      // The front content gets a tolerance of 1 because it may receive the start of the gesture
      // before the handover. The one behind must read exactly 0 in the upright case, as nothing
      // reaches it.
      EXPECT_NEAR(frontContent->anchored_position().y, 0.f, 1.f);
    } else {
      EXPECT_EQ(backContent->anchored_position().x, 0.f);
      EXPECT_GT(frontContent->anchored_position().y, 150.f);
    }
    EXPECT_FALSE(slide->behindDrag());
    EXPECT_FALSE(slide->lockBehindDrag());
    engine::Input::instance().reset();
  }
}

// A router pair: each gesture goes whole to the rectangle of its first move's axis.
TEST(DragDirectionEventTest, EachGestureGoesToTheRectangleOfItsAxis) {
  testing_support::TestWorld world;
  SceneObject* canvas = MakeCanvas();
  SceneObject* v = MakePanel("Vertical", canvas->transform(), {1080, 1920});
  engine::RectTransform* vContent = MakeContent(v->transform(), {1080, 5000});
  auto* vertical = v->AddComponent<LV_CustomDragScollRect>();
  vertical->horizontal = false;
  vertical->content = engine::Handle<engine::RectTransform>(vContent);
  SceneObject* h = SceneObject::Create("Horizontal", v->transform());
  // At 1x1 in the centre, this rectangle itself is not under the press at (700, 900), so sideways
  // gestures have to be passed on by the router on the vertical panel.
  Rect(h, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f});
  engine::RectTransform* hContent = MakeContent(h->transform(), {3000, 1920});
  auto* sideways = h->AddComponent<LV_CustomDragScollRect>();
  sideways->vertical = false;
  sideways->content = engine::Handle<engine::RectTransform>(hContent);
  auto* router = v->AddComponent<DragDirectionEvent>();
  router->m_ishorizontalScrollRect = false;
  router->m_targetScrollRect = engine::Handle<LV_CustomDragScollRect>(sideways);
  // Runs after both router fields are set. The test never assigns m_currentScrollRect; the check
  // below shows that the router took the rectangle from its own object.
  router->Init();
  world.StepFrame();
  EXPECT_EQ(router->m_currentScrollRect.Get(), vertical);

  Swipe(world, {700, 900}, {0, 300}, 10);
  // A swipe towards larger y is reported as Down, while the content's y grows with the finger.
  EXPECT_EQ(router->currentDirection(), DragDirectionEvent::MoveDirection::Down);
  EXPECT_GT(vContent->anchored_position().y, 150.f);
  EXPECT_EQ(hContent->anchored_position().x, 0.f);
  // Motion left from the first swipe is run out and the content put back to 0, so that the
  // near-zero check after the sideways swipe measures that swipe alone.
  world.StepFrames(120);
  vContent->set_anchored_position({0, 0});
  vertical->stop_movement();
  Swipe(world, {700, 900}, {-300, 20}, 10);
  EXPECT_EQ(router->currentDirection(), DragDirectionEvent::MoveDirection::Left);
  EXPECT_LT(hContent->anchored_position().x, -150.f);
  EXPECT_NEAR(vContent->anchored_position().y, 0.f, 0.5f);
  engine::Input::instance().reset();
}

}  // namespace
