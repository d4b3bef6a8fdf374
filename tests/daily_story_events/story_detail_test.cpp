/*
 * Checks the story book window from its grid arithmetic up to its behaviour in the app. The
 * geometry test calls MakeStoryGridLayout directly, while the others open LVWindow_StoryDetail
 * through ShowView and read its pooled cells, scroll content and top block. A fixed pool of cells
 * is reused for whichever pages are in view, so many checks translate cells back to page numbers
 * and compare them with the pages the offset should show. Slides and picture loads take frames, so
 * a test has to settle before it looks. Offset, top mask and click cool-down outlast a single
 * call, which is why the order of steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/StoryGridLayout.h"
#include "engine/core/time.h"
#include "framework/hubs/UIBridge.h"
#include "story_fixture.h"
#include "ui/Panel_TopMaskWindow.h"

namespace {

using story_test::StoryAppTest;

// ---- the grid's geometry --------------------------------------------------------------------------------------

TEST(StoryGridLayoutTest, CellsFillTheCanvasWidthAndThePoolCoversTheViewPlusOneLine) {
  struct Case {
    const char* what;
    float w, h;
    bool tablet;
    int templateCount;
    int count;
    // Canvas width less both 40 margins and the gaps, shared among the cells. Phone: (1080 - 80 -
    // 40) / 2 = 480. The gap grows with the width, so on the tablet it is 1536 / 1080 * 40 = 56.9,
    // giving (1536 - 80 - 113.8) / 3 = 447.4.
    float cellWidth;
    // Lines that cover the view height, rounded up, plus one. Phone: 1920 / (480 + 40) = 3.7, so 4
    // + 1 = 5. With a single cell of 1000 a line: 1920 / 1040 = 1.8, so 2 + 1 = 3.
    int lines;
  };
  // Template: 2 a line, spacing 40, square cells, head padding 860.
  const Case cases[] = {
      {"phone 1080x1920", 1080, 1920, false, 2, 2, 480.f, 5},
      {"tall phone 1080x2400", 1080, 2400, false, 2, 2, 480.f, 6},
      {"tablet 1536x2048 takes three a line", 1536, 2048, true, 2, 3, (1536.f - (1536.f / 1080.f * 40.f * 2 + 80)) / 3,
       6},
      {"a template count of 0 is read as 1", 1080, 1920, false, 0, 1, 1000.f, 3},
  };
  for (const Case& c : cases) {
    const StoryGridLayout l = MakeStoryGridLayout(c.w, c.h, c.tablet, c.templateCount, 40.f, 860.f, 1.f);
    EXPECT_EQ(l.countPerLine, c.count) << c.what;
    EXPECT_NEAR(l.cellWidth, c.cellWidth, 0.01f) << c.what;
    EXPECT_NEAR(l.cellHeight, l.cellWidth, 0.01f) << c.what;
    EXPECT_EQ(l.lines, c.lines) << c.what;
    EXPECT_EQ(l.poolSize, c.count * c.lines) << c.what;
    // Side margins of 40 and the scaled spacing between cells: the last cell of a line ends 40 before the edge.
    const engine::Vector2 last = l.CellPosition(c.count - 1);
    // CellPosition gives a cell's centre, hence the half width. On the phone cell 1 is centred at
    // 40 + 480 + 40 + 240 = 800 and ends at 1040, which is 1080 - 40.
    EXPECT_NEAR(last.x + l.cellWidth / 2, c.w - 40.f, 0.01f) << c.what;
    const engine::Vector2 secondLine = l.CellPosition(c.count);
    EXPECT_NEAR(secondLine.x, l.cellWidth / 2 + 40.f, 0.01f) << c.what;
    // Positions run downwards as negative y. On the phone the second line is centred at -(240 +
    // 860 + 40 + 480) = -1620.
    EXPECT_NEAR(secondLine.y, -(l.cellHeight / 2 + 860.f + l.spacing + l.cellHeight), 0.01f) << c.what;
  }
}

// ---- the window in the app ----------------------------------------------------------------------------------------

class StoryDetailTest : public StoryAppTest {
 protected:
  // Null when no such window exists yet or the one found has another type, so callers check the
  // result before using it.
  LVWindow_StoryDetail* Window() const {
    return dynamic_cast<LVWindow_StoryDetail*>(mgr->FindWindow(LVWindow_StoryDetail::kClassName));
  }
  // Opens (or reopens) a book as the screen flow does and waits for the slide to end.
  LVWindow_StoryDetail* Open(const std::string& name, bool animate = false) {
    LVWindow_StoryDetail::ShowView(animate, name);
    // The lock is part of the wait because a shown window may still be sliding. A timeout is
    // recorded without stopping the test, and the result can then be null, so callers assert on
    // it.
    EXPECT_TRUE(Settle([&] { return Window() && Window()->IsShown() && !Window()->IsLock(); }));
    return Window();
  }
  // Hides without a slide and keeps the window object, so the next Open meets the offset and book
  // left by the last one.
  void Close(LVWindow_StoryDetail& w) {
    mgr->HideWindow(&w, false, nullptr);
    Frames(2);
  }
  // The page each pooled cell shows (-1: hidden), in pool order.
  static std::vector<int> CellPages(const LVWindow_StoryDetail& w) {
    std::vector<int> pages;
    for (const auto& h : w.storyPicItemList) {
      const LV_GushiImgItem* cell = h.Get();
      if (!cell || !Shown(cell) || !cell->config || !w.storyData) {
        pages.push_back(-1);
        continue;
      }
      // The page number is the distance from the start of the book's item array. That only works
      // while the cell's config points into that array; a cell given a config from elsewhere must
      // not be passed through here.
      pages.push_back(static_cast<int>(cell->config - w.storyData->storyItems.data()));
    }
    return pages;
  }
  static engine::RectTransform* Content(const LVWindow_StoryDetail& w) { return w.picScollRectList->sr->content.Get(); }
  // Moves the grid's content to `to` by `step` a frame, as a slow drag would.
  void ScrollTo(LVWindow_StoryDetail& w, float to, float step = 120.f) {
    // Moves in steps and lets a frame pass after each, so the pool can follow line by line. With
    // 120 a frame against a line of 520, a line takes several frames. The step is clamped to `to`,
    // so the loop ends exactly there: 0 to 2000 takes 17 frames.
    engine::RectTransform* content = Content(w);
    float y = content->anchored_position().y;
    while (std::fabs(y - to) > 0.01f) {
      y = y < to ? std::min(y + step, to) : std::max(y - step, to);
      content->set_anchored_position({content->anchored_position().x, y});
      Frames(1);
    }
    Frames(2);
  }
  // The pages that a content offset shows at least partly, with the grid's geometry.
  static std::vector<int> VisiblePages(const LVWindow_StoryDetail& w, float offset, int pageCount) {
    const StoryGridLayout& l = w.layout();
    std::vector<int> out;
    for (int p = 0; p < pageCount; ++p) {
      const float top = l.paddingHead + (l.spacing + l.cellHeight) * static_cast<float>(p / l.countPerLine);
      if (top + l.cellHeight > offset && top < offset + 1920.f) out.push_back(p);
    }
    return out;
  }
  static bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
};

TEST_F(StoryDetailTest, ABookOfFewerPagesThanCellsShowsEachPageOnceAndHidesTheRest) {
  LVWindow_StoryDetail* w = Open("garden_friends");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->layout().poolSize, 10) << "2 a line, 5 lines on 1080x1920";
  EXPECT_EQ(w->storyPicItemList.size(), 10u);
  // Three pages fill the first cells in order; the other seven cells are hidden and read as -1.
  EXPECT_EQ(CellPages(*w), (std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_NEAR(w->storyPicItem->size_delta().x, 480.f, 0.01f);
  // Head 860, tail 120, two lines of 480 and one gap of 40 make 1980, just over the 1920 view, so
  // the minimum length plays no part.
  EXPECT_NEAR(Content(*w)->size().y, 860.f + 120.f + 2 * 480.f + 40.f, 0.5f) << "two lines under the top block";
  EXPECT_EQ(w->titleTxt->text(), DataHelper::GetLocalizationText("story_garden_friends_title"));
  EXPECT_FALSE(Shown(w->noPicTip.Get()));
  // Pictures arrive over several frames. Hidden cells are passed over, as they have no picture to
  // wait for.
  ASSERT_TRUE(Settle([&] {
    for (const auto& c : w->storyPicItemList)
      if (Shown(c.Get()) && !c->pic->texture()) return false;
    return Shown(w->coverImg.Get());
  }));
  EXPECT_FALSE(Shown(w->coverLoading.Get()));
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/StoryDetail.png"));
}

TEST_F(StoryDetailTest, RefreshKeepsTheOffsetOnlyForTheSameBook) {
  struct Step {
    const char* what;
    const char* open;
    float scrollTo;  // before closing; < 0: no scroll
    float offset;    // expected right after opening
    int pages;
  };
  // Each row relies on what the row before left behind: the second finds the 2000 scrolled to by
  // the first, and the last finds the unknown name as the previous book, so its offset starts
  // again at 0.
  const Step steps[] = {
      {"first open of the long book starts at the top", "fixture_long", 2000.f, 0.f, 25},
      {"reopening the same book keeps the offset", "fixture_long", -1.f, 2000.f, 25},
      {"another book starts at the top", "fixture_nine", 600.f, 0.f, 9},
      {"an unknown name leaves no page and the top", "no_such_book", -1.f, 0.f, 0},
      {"the long book after an unknown one starts at the top", "fixture_long", -1.f, 0.f, 25},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    LVWindow_StoryDetail* w = Open(s.open);
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(Content(*w)->anchored_position().y, s.offset, 0.5f);
    EXPECT_EQ(w->PageCount(), s.pages);
    const std::vector<int> cells = CellPages(*w);
    // Every page in view must have a cell; the spare cells may hold others.
    for (int p : VisiblePages(*w, s.offset, s.pages)) EXPECT_TRUE(Contains(cells, p)) << "page " << p;
    // Hidden cells are -1 and pass. With no pages the limit is 0, so each cell has to be hidden.
    for (int p : cells) EXPECT_LT(p, s.pages);
    // An odd page count still takes a full line: 25 pages make 13 lines, 9 make 5.
    const float lines = std::ceil(static_cast<float>(s.pages) / 2.f);
    const StoryGridLayout& l = w->layout();
    const float length =
        860.f + w->picScollRectList->paddingTail + (s.pages > 0 ? lines * l.cellHeight + (lines - 1) * l.spacing : 0.f);
    // The content is never shorter than the view. 25 pages give 860 + 120 + 13 * 480 + 12 * 40 =
    // 7700, while no pages give 980, which is raised to 1920.
    EXPECT_NEAR(Content(*w)->size().y, std::max(length, 1920.f), 0.5f);
    if (s.scrollTo >= 0) ScrollTo(*w, s.scrollTo);
    Close(*w);
  }
}

TEST_F(StoryDetailTest, AnUnknownNameKeepsTheTopBlockAndAnEmptyNameOpensNothing) {
  LVWindow_StoryDetail* w = Open("fixture_nine");
  ASSERT_NE(w, nullptr);
  const std::string title = w->titleTxt->text();
  Close(*w);
  w = Open("no_such_book");
  EXPECT_EQ(w->titleTxt->text(), title);
  // Parentheses matter here: they make ten elements of -1, where braces would make the two
  // elements 10 and -1.
  EXPECT_EQ(CellPages(*w), std::vector<int>(10, -1));
  Close(*w);
  LVWindow_StoryDetail::ShowView(true, "");
  // The frames give a slide, had one begun, time to show the window.
  Frames(30);
  EXPECT_FALSE(Window()->IsShown());
  // The empty name is refused before it replaces the remembered book.
  EXPECT_EQ(LVWindow_StoryDetail::storyNameId, "no_such_book");
}

TEST_F(StoryDetailTest, APartialLastLineScrolledToTheEndAndBackShowsEveryPageOnce) {
  LVWindow_StoryDetail* w = Open("fixture_long");
  ASSERT_NE(w, nullptr);
  const float end = w->picScollRectList->Range();
  ASSERT_GT(end, 2000.f);
  ScrollTo(*w, end);
  std::vector<int> cells = CellPages(*w);
  for (int p : VisiblePages(*w, end, 25)) EXPECT_TRUE(Contains(cells, p)) << "page " << p << " at the end";
  // 25 pages at two a line leave page 24 alone on the last line, so its neighbour slot has no
  // page.
  EXPECT_TRUE(Contains(cells, 24));
  std::vector<int> shown;
  for (int p : cells)
    if (p >= 0) {
      // Checked before the page is added, so a second cell with the same page is caught.
      EXPECT_FALSE(Contains(shown, p)) << "page " << p << " twice";
      shown.push_back(p);
    }
  EXPECT_LT(shown.size(), cells.size()) << "the slot after page 24 stays empty";
  ScrollTo(*w, 0.f);
  cells = CellPages(*w);
  for (int p = 0; p < 10; ++p) EXPECT_TRUE(Contains(cells, p)) << "page " << p << " back at the top";
  EXPECT_EQ(w->storyPicItemList.size(), 10u) << "no cell is made by scrolling";
}

TEST_F(StoryDetailTest, TheTopBlockFollowsTheGridButStaysPutWhenPulledPastItsStart) {
  LVWindow_StoryDetail* w = Open("fixture_long");
  ASSERT_NE(w, nullptr);
  const struct {
    float y;
    float topY;
  } cases[] = {{300.f, 300.f}, {0.f, 0.f}, {-80.f, 0.f}, {1200.f, 1200.f}};
  for (const auto& c : cases) {
    Content(*w)->set_anchored_position({0.f, c.y});
    // The handler is called directly, with the same argument for every offset, so the differing
    // results must come from the content's position. The top block takes that position with 0 as
    // its floor: -80 gives 0.
    w->OnScollrRect({0.f, 0.f});
    EXPECT_NEAR(w->topPanel->anchored_position().y, c.topY, 0.01f) << c.y;
    EXPECT_NEAR(w->topPanel->anchored_position().x, 0.f, 0.01f) << c.y;
  }
}

TEST_F(StoryDetailTest, PortraitAndCoverShowOnlyWhenTheirPicturesArrive) {
  struct Case {
    const char* book;
    bool portrait, cover;
    // Tells a portrait that was requested and not found from one that has no name and must not be
    // requested at all.
    bool portraitAsked;
  };
  const Case cases[] = {
      {"fixture_long", true, true, true},              // both served
      {"fixture_nine", false, false, true},            // both missing on the network
      {"fixture_empty_portrait", false, true, false},  // no portrait name: no load
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    LVWindow_StoryDetail* w = Open(c.book);
    ASSERT_NE(w, nullptr);
    // The result is not checked: for the book with both pictures missing the wait runs its full
    // 300 frames, and the expectations below decide.
    Settle([&] { return Shown(w->coverImg.Get()) && (!c.portrait || Shown(w->authorIcon.Get())); }, 300);
    Frames(20);
    EXPECT_EQ(Shown(w->authorIcon.Get()), c.portrait);
    EXPECT_EQ(Shown(w->coverImg.Get()), c.cover);
    EXPECT_EQ(Shown(w->coverLoading.Get()), !c.cover) << "the spinner stays while there is no cover";
    if (c.portraitAsked) {
      const std::string name = std::string(c.portrait ? kAuthorPortrait : kMissingPortrait);
      // At least one, so that repeated requests for the same picture are allowed.
      EXPECT_GE(server->RequestCount(StoryImagePath(name, ".png")), 1);
    }
    Close(*w);
  }
  // An empty name would give the path /Quenlow/1.0/Story/Images/.png, which must not have been
  // asked for.
  EXPECT_EQ(server->RequestCount(StoryImagePath("", ".png")), 0);
  for (const std::string& path : server->RequestLog()) EXPECT_EQ(path.find("Images/.png"), std::string::npos);
}

TEST_F(StoryDetailTest, ACellTapPassesItsGatesInOrderAndTheCoolDownRefusesASecondTap) {
  LVWindow_StoryDetail* w = Open("fixture_nine");
  ASSERT_NE(w, nullptr);
  // Both cells need their pictures first, or the loading gate would refuse the taps meant to test
  // the cool-down.
  ASSERT_TRUE(Settle([&] { return w->storyPicItemList[0]->pic->texture() && w->storyPicItemList[1]->pic->texture(); }));
  LV_GushiImgItem* first = w->storyPicItemList[0].Get();
  LV_GushiImgItem* second = w->storyPicItemList[1].Get();
  LV_GushiImgItem* loading = w->storyPicItemList[2].Get();
  // A copy, so the book's own data stays unchanged. It is a local of the test because the cell is
  // given its address and must be able to read it until the last tap.
  StoryItemConfig unloadable = *loading->config;
  unloadable.picNameID = "fixture_no_such_picture";
  loading->SetItem(&unloadable);  // its spinner stays: the picture never arrives
  // The screen flow is the listener in the app; here a counter takes its place, so the window stays up.
  UIBridge::onStoryPicClick.Clear();
  // Declared before the connection whose callback fills it, so it is destroyed after it.
  std::vector<std::string> clicks;
  auto counter = UIBridge::onStoryPicClick.Connect([&](const std::shared_ptr<StoryPicClickArgs>& a) {
    EXPECT_EQ(a->clickViewType, StoryPicClickArgs::StoryPicViewType::detail);
    EXPECT_NE(a->iPicItem, nullptr);
    clicks.push_back(a->itemConfig ? a->itemConfig->storyID : "<none>");
  });
  Frames(40);  // past any earlier click's cool-down
  loading->OnClickTotalBtn();
  EXPECT_TRUE(clicks.empty()) << "a picture still loading is not tapped";
  first->OnClickTotalBtn();
  EXPECT_EQ(clicks, (std::vector<std::string>{"fixture_nine_1"})) << "the loading tap took no cool-down";
  second->OnClickTotalBtn();
  // The list still holds the first click alone: the second cell is ready, so only the cool-down
  // shared by all cells can have refused it.
  EXPECT_EQ(clicks.size(), 1u) << "within 0.5 s of the last accepted click";
  // These frames have to span more than the 0.5 s cool-down, or the next tap would be refused as
  // well.
  Frames(32);
  second->OnClickTotalBtn();
  EXPECT_EQ(clicks, (std::vector<std::string>{"fixture_nine_1", "fixture_nine_2"}));
}

TEST_F(StoryDetailTest, ATapWithoutAListenerTakesNoCoolDown) {
  LVWindow_StoryDetail* w = Open("fixture_nine");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Settle([&] { return w->storyPicItemList[0]->pic->texture() != nullptr; }));
  // Removes the app's own listener too, so the tap finds nobody to take it.
  UIBridge::onStoryPicClick.Clear();
  Frames(40);
  w->storyPicItemList[0]->OnClickTotalBtn();
  // Claiming the cool-down succeeds only if the tap before has not claimed it. Were the cool-down
  // taken before the listener check, this would be false.
  EXPECT_TRUE(DataHelper::CheckAndSetClickGolalCD()) << "the refused tap left the cool-down free";
}

TEST_F(StoryDetailTest, TheTopMaskIsHeldOverBothSlidesAndGivenBackOnDestroy) {
  // The count is shared by the whole app and may not start at zero, so the checks compare with
  // this value.
  const int before = Panel_TopMaskWindow::count();
  LVWindow_StoryDetail::ShowView(true, "fixture_long");
  // Enough frames for the window to exist, yet few enough that its slide is still running.
  Frames(3);
  LVWindow_StoryDetail* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->topMaskHolds(), 1) << "sliding in";
  EXPECT_EQ(Panel_TopMaskWindow::count(), before + 1);
  ASSERT_TRUE(Settle([&] { return !w->IsLock(); }));
  EXPECT_EQ(w->topMaskHolds(), 0);
  EXPECT_EQ(Panel_TopMaskWindow::count(), before);
  mgr->HideWindow(w, true, nullptr);
  Frames(3);
  EXPECT_EQ(w->topMaskHolds(), 1) << "sliding out";
  ASSERT_TRUE(Settle([&] { return !w->IsShown(); }));
  EXPECT_EQ(Panel_TopMaskWindow::count(), before);
  // Destroyed mid-slide: the hold it had is given back.
  LVWindow_StoryDetail::ShowView(true, "fixture_long");
  Frames(3);
  ASSERT_EQ(Panel_TopMaskWindow::count(), before + 1);
  // Destroyed while the slide holds the mask, so the end of the slide can't release it; the window
  // has to do so as it goes.
  mgr->DestroyWindow(Window());
  Frames(3);
  EXPECT_EQ(Panel_TopMaskWindow::count(), before);
}

TEST_F(StoryDetailTest, BackHidesTheBookAndBringsTheMainWindowBack) {
  // The main window must be up first, otherwise the later wait for it to be hidden would prove
  // nothing.
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  LVWindow_StoryDetail* w = Open("fixture_long", true);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitHidden("GameMainWindow")) << "the main window leaves as the book slides in";
  int handHides = 0;
  auto seen = UIBridge::onStoryDetailViewHandHide.Connect(
      [&](const std::shared_ptr<StoryDetailViewHandHideArgs>&) { ++handHides; });
  ASSERT_TRUE(driver->Tap("LVWindow_StoryDetail/Root/BackBtn"));
  ASSERT_TRUE(Settle([&] { return !w->IsShown(); }));
  // One tap on the back button raises the event exactly once, even though the slide out lasts many
  // frames.
  EXPECT_EQ(handHides, 1);
  EXPECT_TRUE(driver->WaitShown("GameMainWindow"));
}

}  // namespace
