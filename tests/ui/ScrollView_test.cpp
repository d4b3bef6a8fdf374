/*
 * Tests a scroll view's direction events, the relaying of drags to an enclosing view, and its
 * layout, then a circular variant that reuses its cells. A swipe sends input through the whole
 * view, while setting the content's anchored position directly gives exact offsets; in both cases
 * the view notices the change when a frame is stepped. Init comes before any scrolling, and before
 * children are added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "support/test_world.h"
#include "ui/lists/LV_CircleScroll.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/ScrollViewItem.h"
#include "ui/lists_test_support.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace lists_test;

struct Directions {
  int up = 0, down = 0, left = 0, right = 0, changed = 0;
  // The callbacks capture this object, so it must outlive the scrolling. Copying it, as one test
  // does, takes a snapshot of the counters, while the view goes on counting in the original.
  void Watch(ScrollView& v) {
    v.OnScrollUp = [this](Vector2, Vector2) { ++up; };
    v.OnScrollDown = [this](Vector2, Vector2) { ++down; };
    v.OnScrollLeft = [this](Vector2, Vector2) { ++left; };
    v.OnScrollRight = [this](Vector2, Vector2) { ++right; };
    v.OnValueChanged = [this](Vector2, Vector2) { ++changed; };
  }
};

template <class View>
View* MakeView(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 contentSize, bool horizontal) {
  SceneObject* o = MakePanel(name, parent, size);
  engine::RectTransform* content = MakeContent(o->transform(), contentSize);
  auto* v = o->AddComponent<View>();
  // Exactly one axis is switched on, and Init is left to the caller so that fields can still be
  // changed first.
  v->horizontal = horizontal;
  v->vertical = !horizontal;
  v->content = engine::Handle<engine::RectTransform>(content);
  return v;
}

TEST(ScrollViewTest, DirectionEventsAboveATenthOfAUnit) {
  testing_support::TestWorld world;
  SceneObject* canvas = MakeCanvas();
  auto* view = MakeView<ScrollView>(canvas->transform(), "List", {1080, 1920}, {1080, 5000}, false);
  Directions seen;
  seen.Watch(*view);
  view->Init();
  view->Init();  // once only: one listener
  world.StepFrame();
  Swipe(world, {540, 600}, {0, 400}, 10);
  EXPECT_GT(seen.up, 0);
  EXPECT_EQ(seen.down, 0);
  EXPECT_EQ(seen.left + seen.right, 0);
  world.StepFrames(300);
  // Ends any movement left over from the swipe, so the hand-made offsets below are the only
  // changes counted.
  view->stop_movement();
  const Directions before = seen;
  engine::RectTransform* content = view->content.Get();
  // Moves by 0.05, below the 0.1 needed for a direction event but enough for OnValueChanged.
  content->set_anchored_position(content->anchored_position() + Vector2{0, 0.05f});
  world.StepFrame();
  EXPECT_EQ(seen.up, before.up) << "0.05 is not a direction";
  EXPECT_EQ(seen.changed, before.changed + 1) << "but it is a change";
  content->set_anchored_position(content->anchored_position() - Vector2{0, 5});
  world.StepFrame();
  EXPECT_EQ(seen.down, before.down + 1);
  // Both hand-made moves count as changes, though only the second one had a direction.
  EXPECT_EQ(seen.changed, before.changed + 2);
}

// A vertical list inside a horizontal one: a sideways drag on the inner list moves only the outer one; an upright
// drag moves the inner one (and is relayed, which moves nothing across the outer axis).
TEST(ScrollViewTest, CrossAxisMovesGoToTheEnclosingView) {
  testing_support::TestWorld world;
  SceneObject* canvas = MakeCanvas();
  auto* outer = MakeView<ScrollView>(canvas->transform(), "Outer", {1080, 1920}, {3000, 1920}, true);
  auto* inner = MakeView<ScrollView>(outer->content->transform(), "Inner", {1080, 1920}, {1080, 5000}, false);
  // Pins the inner list to the top left of the 3000-wide outer content, so it fills the outer view
  // at offset 0 and lies under the finger.
  inner->GetComponent<engine::RectTransform>()->set_anchors({0, 1}, {0, 1});
  inner->GetComponent<engine::RectTransform>()->set_pivot({0, 1});
  outer->Init();
  inner->Init();
  int innerBegins = 0, outerBegins = 0;
  inner->OnTouchScrollBegin = [&](Vector2) { ++innerBegins; };
  outer->OnTouchScrollBegin = [&](Vector2) { ++outerBegins; };
  world.StepFrame();
  // Mostly sideways: 400 across and 10 up, so the move belongs to the outer list's axis although
  // the finger is on the inner one.
  Swipe(world, {800, 960}, {-400, 10}, 10);
  EXPECT_LT(outer->content->anchored_position().x, -200.f);
  EXPECT_NEAR(inner->content->anchored_position().y, 0.f, 0.5f);
  EXPECT_EQ(innerBegins, 1);
  EXPECT_EQ(outerBegins, 1) << "the begin is relayed too";
  world.StepFrames(300);
  // The first swipe carried the inner list away with the outer content. Without this reset the
  // second swipe could miss it.
  outer->content->set_anchored_position({0, 0});  // the inner list back under the finger
  outer->stop_movement();
  world.StepFrame();
  const float outerX = outer->content->anchored_position().x;
  Swipe(world, {540, 600}, {5, 400}, 10);
  EXPECT_GT(inner->content->anchored_position().y, 200.f);
  EXPECT_NEAR(outer->content->anchored_position().x, outerX, 0.5f);
}

TEST(ScrollViewTest, LayoutFromTheTopLeftWithPaddingAndSpace) {
  testing_support::TestWorld world;
  // Has to be announced before the first row runs, because Init with both axes on logs this error
  // and then still lays the cells out as a row.
  world.ExpectLog(engine::LogType::Error, "ScrollView can't have double direction, please set single direction");
  SceneObject* canvas = MakeCanvas();
  SceneObject* prefab = SceneObject::Create("Cell");
  Rect(prefab, {200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f});
  prefab->AddComponent<ScrollViewItem>();
  struct Row {
    bool horizontal, vertical;
    std::vector<Vector2> places;
    float contentLength;
  };
  // Padding is left 10, right 30, top 20, bottom 40. In the row, each 200-wide cell plus a space
  // of 5 gives steps of 205: 10, 215, 420, and a length of 10 + 600 + 10 + 30 = 650. In the
  // column, 100 plus 8 gives steps of 108: -20, -128, -236, and a length of 20 + 300 + 16 + 40 =
  // 376.
  const std::vector<Row> rows = {
      {true, true, {{10, -20}, {215, -20}, {420, -20}}, 10 + 600 + 10 + 30},  // both axes: laid out as a row
      {false, true, {{10, -20}, {10, -128}, {10, -236}}, 20 + 300 + 16 + 40},
  };
  for (const Row& row : rows) {
    auto* view = MakeView<ScrollView>(canvas->transform(), "List", {1080, 1920}, {1080, 1920}, true);
    view->horizontal = row.horizontal;
    view->vertical = row.vertical;
    view->Init();
    view->set_padding({10, 30, 20, 40});
    view->set_space({5, 8});
    for (int i = 0; i < 3; ++i) view->AddChild(prefab, std::any(i), true);
    engine::Transform* content = view->content->transform();
    ASSERT_EQ(content->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
      auto* r = content->GetChild(i)->sceneObject()->GetComponent<engine::RectTransform>();
      // The expected places are top-left corners: no half cell size is added, although the
      // template's pivot is at its centre.
      EXPECT_NEAR(r->anchored_position().x, row.places[i].x, 0.01f);
      EXPECT_NEAR(r->anchored_position().y, row.places[i].y, 0.01f);
      EXPECT_EQ(content->GetChild(i)->sceneObject()->name(), "Cell(Clone)" + std::to_string(i));
    }
    const Vector2 size = view->content->size();
    EXPECT_NEAR(row.horizontal ? size.x : size.y, row.contentLength, 0.01f);
    view->ClearAllItem();
    // The count is read without stepping a frame, so ClearAllItem has to detach the children at
    // once.
    EXPECT_EQ(content->childCount(), 0);
  }
}

// A vertical circle scroll of 300-high cells in a 1000-high view: cells leaving the top go to the bottom and stand
// for the next logical index, only up to the capacity.
TEST(CircleScrollTest, CellsRecycleUpToTheCapacity) {
  testing_support::TestWorld world;
  SceneObject* canvas = MakeCanvas();
  auto* view = MakeView<LV_CircleScroll>(canvas->transform(), "List", {1080, 1000}, {1080, 1000}, false);
  SceneObject* prefab = SceneObject::Create("Cell");
  Rect(prefab, {1080, 300}, {0.5f, 0.5f}, {0.5f, 0.5f});
  view->Init();
  while (view->IsCanAddChild()) view->AddChild(prefab, std::any(), false);
  // Five cells are 1500 high, so when one has left the top, the other four (1200) still cover the
  // 1000-high view.
  ASSERT_EQ(view->content->transform()->childCount(), 5);
  std::vector<std::vector<int>> changes;
  // Each record holds the new first logical index, then the index the moved cell had and the one
  // it has now.
  view->OnChangeItem = [&](const ChangeItemArgs& a) { changes.push_back({a.firstLogicIndex, a.preIndex, a.curIndex}); };
  world.StepFrame();
  engine::RectTransform* content = view->content.Get();
  // At 350 the first 300-high cell is fully out of view, so only the capacity of five keeps it
  // from being reused.
  content->set_anchored_position({0, 350});
  world.StepFrame();
  EXPECT_TRUE(changes.empty()) << "the capacity is still the number of cells";
  view->set_capacity(20);
  // Moves the content once more, so the view handles a scroll with the new capacity in force.
  content->set_anchored_position({0, 360});
  world.StepFrame();
  // Cell 0 ended at 300, above the offset of 360, so it now stands for index 5 and the first index
  // becomes 1.
  EXPECT_EQ(changes, (std::vector<std::vector<int>>{{1, 0, 5}}));
  content->set_anchored_position({0, 1000});
  world.StepFrame();
  // At 1000 the cells ending at 600 and 900 are gone too. Both move within one frame, with one
  // event each, while the cell ending at 1200 stays.
  EXPECT_EQ(changes, (std::vector<std::vector<int>>{{1, 0, 5}, {2, 1, 6}, {3, 2, 7}}));
  EXPECT_EQ(view->firstChildLogicIndex(), 3);
  content->set_anchored_position({0, 600});
  world.StepFrame();
  // Pulled back by 400: the two cells now below the bottom come to the front, one after the other.
  ASSERT_EQ(changes.size(), 5u);
  // At 600 the view shows 600 to 1600. Index 7 starts at 2100 and index 6 at 1800, so both move to
  // the front, the last one first, as 2 and then 1. Index 5 starts at 1500, still in view, and
  // stays.
  EXPECT_EQ(changes[3], (std::vector<int>{2, 7, 2}));
  EXPECT_EQ(changes[4], (std::vector<int>{1, 6, 1}));
  EXPECT_EQ(view->firstChildLogicIndex(), 1);
}

}  // namespace
