/*
 * Drives a horizontal pager through simulated finger input and checks where it comes to rest and
 * which callbacks it fires. PagerScene builds the pager with a few page objects and records
 * switches, drag begins and drag ends. A typical test swipes, checks the state right at release,
 * then steps 45 frames so that settling can finish before the final page is read. The number of
 * page objects and the highest page index are set apart, so a few objects can stand for a longer
 * run of pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "support/test_world.h"
#include "ui/lists/PageView.h"
#include "ui/lists_test_support.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace lists_test;

// A full-screen pager with screen-sized pages made from a template.
struct PagerScene {
  explicit PagerScene(testing_support::TestWorld& w) : world(w) {}
  // The input state is a singleton that outlives the scene, so it is reset here to keep queued
  // events and held fingers out of the next test or table row.
  ~PagerScene() { engine::Input::instance().reset(); }
  void Build(int pages, PageViewScrollType type, int maxIndex) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* obj = MakePanel("Pager", canvas->transform(), {1080, 1920});
    engine::RectTransform* content =
        Rect(SceneObject::Create("Content", obj->transform()), {1080, 1920}, {0.5f, 0.5f}, {0.5f, 0.5f});
    prefab = SceneObject::Create("Page");
    Rect(prefab, {1080, 1920}, {0.5f, 0.5f}, {0.5f, 0.5f});
    pager = obj->AddComponent<PageView>();
    pager->viewport = engine::Handle<engine::RectTransform>(obj->GetComponent<engine::RectTransform>());
    pager->content = engine::Handle<engine::RectTransform>(content);
    pager->scrollType = type;
    pager->set_itemSize({1080, 1920});
    pager->set_itemMaxCount(pages);
    // Counts logical pages, not objects: three objects with a highest index of 5 stand for six
    // pages.
    pager->set_maxIndex(maxIndex);
    for (int i = 0; i < pages; ++i) EXPECT_NE(pager->AddChild(prefab), nullptr);
    pager->Layout();
    // The callbacks are attached after Layout, so switched holds only what happens once the scene
    // is built.
    pager->onItemSwitched = [this](PageViewItem& p) { switched.push_back(p.index()); };
    pager->onTouchScrollBegin = [this] { ++begins; };
    pager->onTouchScrollEnd = [this] { ++ends; };
    world.StepFrame();
  }

  testing_support::TestWorld& world;
  SceneObject* prefab = nullptr;
  PageView* pager = nullptr;
  std::vector<int> switched;
  int begins = 0, ends = 0;
};

class PageViewTest : public ::testing::Test, public PagerScene {
 protected:
  // The base is constructed before ownWorld and destroyed after it. PagerScene may therefore only
  // bind the reference in its constructor and must not touch world in its destructor.
  PageViewTest() : PagerScene(ownWorld) {}
  testing_support::TestWorld ownWorld;
};

// Settling after a drag: solid drags step by direction past 20 units; follow-the-finger flicks step by direction,
// slow follow drags settle on the nearest page; a drag toward the start on the first page does nothing.
TEST(PageViewSettleTest, DragsSettleOnTheRightPage) {
  struct Row {
    const char* what;
    PageViewScrollType type;
    // Total finger travel; a negative value drags left, toward the next page. With 1080-wide
    // pages, half a page is 540, so the slow follow drags of 700 and 300 fall on either side of
    // it.
    float dx;
    int frames;
    int expected;
    bool settles;
  };
  const std::vector<Row> rows = {
      {"solid step", PageViewScrollType::SolidScroll, -300, 10, 1, true},
      {"solid within the limit stays", PageViewScrollType::SolidScroll, -18, 10, 0, true},
      {"solid toward the start on the first page", PageViewScrollType::SolidScroll, 300, 10, 0, false},
      {"follow flick", PageViewScrollType::FollowTouchScroll, -300, 10, 1, true},
      {"follow slow, past half a page", PageViewScrollType::FollowTouchScroll, -700, 60, 1, true},
      {"follow slow, short of half a page", PageViewScrollType::FollowTouchScroll, -300, 60, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TestWorld world;
    PagerScene f(world);
    f.Build(3, row.type, 2);
    Swipe(f.world, {900, 960}, {row.dx, 0}, row.frames);
    EXPECT_EQ(f.begins, 1);
    // A drag toward the start on the first page reports its begin but neither an end nor a switch.
    EXPECT_EQ(f.ends, row.settles ? 1 : 0);
    EXPECT_EQ(f.pager->isAdjusting(), row.settles);
    f.world.StepFrames(45);
    EXPECT_FALSE(f.pager->isAdjusting());
    // Settling back on the same page still reports a switch, so the 18-unit drag yields {0} and
    // not an empty list.
    EXPECT_EQ(f.switched, row.settles ? std::vector<int>{row.expected} : std::vector<int>{});
    ASSERT_NE(f.pager->curItem(), nullptr);
    EXPECT_EQ(f.pager->curItem()->index(), row.expected);
    EXPECT_NEAR(f.pager->contentAnchoredPosition().x, -1080.f * row.expected, 0.5f);
    // Together with the line above this shows that anchorPosition is not measured inside the
    // content: the current page reads 0 even when the content stands at -1080 or further.
    EXPECT_NEAR(f.pager->curItem()->anchorPosition().x, 0.f, 0.5f);
    EXPECT_TRUE(f.pager->curItem()->isMain());
  }
}

// Pointer 0 owns a drag like any other finger: while it drags, a second finger can neither begin, move nor end one.
TEST_F(PageViewTest, TheFirstFingerOwnsTheDragEvenWithIdZero) {
  Build(3, PageViewScrollType::FollowTouchScroll, 2);
  Queue(engine::InputEvent::Type::Down, 0, {900, 900});
  Queue(engine::InputEvent::Type::Down, 1, {500, 1100});
  world.StepFrame();
  for (int i = 1; i <= 5; ++i) {
    // The first finger moves 40 left a frame, 200 in all, while the second moves 500 right. If the
    // second one were followed, the content would not end at -200.
    Queue(engine::InputEvent::Type::Move, 0, {900.f - 40.f * i, 900});
    Queue(engine::InputEvent::Type::Move, 1, {500.f + 100.f * i, 1100});
    world.StepFrame();
  }
  EXPECT_EQ(begins, 1);
  // Zero is a valid pointer id, so ownership has to be tested with has_value and not by the id's
  // value.
  ASSERT_TRUE(pager->pointerId().has_value());
  EXPECT_EQ(*pager->pointerId(), 0);
  EXPECT_NEAR(pager->contentAnchoredPosition().x, -200.f, 0.5f) << "the pages follow the first finger only";
  Queue(engine::InputEvent::Type::Up, 1, {1000, 1100});
  world.StepFrame();
  EXPECT_TRUE(pager->isTouch()) << "the second finger's release is not the owner's";
  EXPECT_EQ(ends, 0);
  Queue(engine::InputEvent::Type::Up, 0, {700, 900});
  world.StepFrame();
  EXPECT_FALSE(pager->pointerId().has_value());
  EXPECT_EQ(ends, 1);
  world.StepFrames(45);
  // A drag of 200 is less than half a page, but it is quick enough to count as a flick and so
  // moves on to page 1.
  EXPECT_EQ(switched, std::vector<int>{1});
}

TEST_F(PageViewTest, LimitsAndSinglePages) {
  Build(1, PageViewScrollType::SolidScroll, 0);
  EXPECT_EQ(pager->AddChild(prefab), nullptr) << "the page limit is reached";
  Swipe(world, {900, 960}, {-300, 0}, 10);
  EXPECT_EQ(begins, 0) << "a pager with one page does not drag";
  pager->set_itemMaxCount(0);
  pager->Clear();
  EXPECT_EQ(pager->AddChild(prefab), nullptr);
  EXPECT_EQ(pager->itemCount(), 0);
}

// Three page objects show pages 0 ... 5: the page left behind moves to the far end with the next index.
TEST_F(PageViewTest, PagesRecycleToTheFarEnd) {
  Build(3, PageViewScrollType::SolidScroll, 5);
  for (int step = 0; step < 3; ++step) {
    Swipe(world, {900, 960}, {-300, 0}, 10);
    world.StepFrames(45);
  }
  EXPECT_EQ(switched, (std::vector<int>{1, 2, 3}));
  std::vector<int> indices;
  for (PageViewItem* p : pager->itemList()) indices.push_back(p->index());
  // The pages began as 0, 1, 2. With page 3 current, the objects that showed 0 and 1 now show 3
  // and 4, and the list stays sorted by index.
  EXPECT_EQ(indices, (std::vector<int>{2, 3, 4}));
  for (PageViewItem* p : pager->itemList()) EXPECT_NEAR(p->anchorPosition().x, 1080.f * (p->index() - 3), 0.5f);
  EXPECT_EQ(pager->firstItem()->index(), 2);
  EXPECT_EQ(pager->lastItem()->index(), 4);
}

}  // namespace
