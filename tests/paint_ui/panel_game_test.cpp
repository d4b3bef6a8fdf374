// The game HUD on the fixture picture: its layout by "hintpostion", the banner room, the swatch row, the next colour,
// the entered-pictures record, the notice width and the hint offer's guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "app_shell/JudgementClass.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/widgets/ShowNotice.h"
#include "ui/widgets/HelpTool.h"
#include "panel_game_fixture.h"

namespace panel_game_test {
namespace {

using Anchor = PanelGame::Placement::Anchor;

// Gives the rect transform on the component's own object. Callers use the result without a null
// check, so pass components of UI objects.
engine::RectTransform* RectOf(engine::Component* c) { return c->sceneObject()->GetComponent<engine::RectTransform>(); }
engine::Transform* ParentOf(engine::Component* c) { return c->transform()->parent(); }

// LayoutFor is called without a window, so this test runs even when the app package is absent. An
// unknown value, such as 3 or -1, must give an empty optional; the empty entries in those rows are
// fillers that are not compared.
TEST(PanelGameTest, EachHintPositionHasItsLayout) {
  struct Case {
    int value;
    bool known;
    Anchor hint, progress, offers, resetView;
    engine::Vector2 hintAt, progressAt, resetAt;
  } const cases[] = {
      {0,
       true,
       Anchor::TopRightRoot,
       Anchor::BottomRightDown,
       Anchor::BottomLeftUp,
       Anchor::BottomLeftDown,
       {0, 30},
       {0, 0},
       {0, -20}},
      {1,
       true,
       Anchor::BottomRightDown,
       Anchor::TopRightRoot,
       Anchor::BottomRightUp,
       Anchor::BottomLeftDown,
       {0, 30},
       {0, 13},
       {0, -20}},
      {2,
       true,
       Anchor::BottomLeftDown,
       Anchor::TopRightRoot,
       Anchor::BottomLeftUp,
       Anchor::BottomRightDown,
       {0, 30},
       {0, 13},
       {0, 14}},
      {3, false, {}, {}, {}, {}, {}, {}, {}},
      {-1, false, {}, {}, {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto layout = PanelGame::LayoutFor(c.value);
    ASSERT_EQ(layout.has_value(), c.known);
    if (!layout) continue;
    EXPECT_EQ(layout->hint.anchor, c.hint);
    EXPECT_EQ(layout->progress.anchor, c.progress);
    EXPECT_EQ(layout->offers.anchor, c.offers);
    EXPECT_EQ(layout->resetView.anchor, c.resetView);
    EXPECT_EQ(layout->hint.position, c.hintAt);
    EXPECT_EQ(layout->progress.position, c.progressAt);
    // The offers keep the same offset in the three known layouts; just their anchor changes, so
    // the table has no column for it.
    EXPECT_EQ(layout->offers.position, (engine::Vector2{-51, 0}));
    EXPECT_EQ(layout->resetView.position, c.resetAt);
  }
}

// The remote value is set before Show, and the parents are read after it. The unknown value 3 is
// still reported by helpBtnPostion, yet the elements stay where the template has them.
TEST(PanelGameTest, TheWindowMovesItsElementsUnderTheAnchorsOfTheRemoteValue) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* value;
    const char* hintParent;
    const char* resetParent;
    const char* offerParent;
  } const cases[] = {
      {"2", "BottomLeftDown", "BottomRightDown", "BottomLeftUp"},
      {"1", "BottomRightDown", "BottomLeftDown", "BottomRightUp"},
      {"3", "TopRightRoot", "BottomLeftDown", "BottomLeftUp"},  // the template's own places
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameFixture f(std::string("PanelGame_layout_") + c.value);
    ASSERT_TRUE(f.Start());
    Remote({{"hintpostion", c.value}});
    ASSERT_TRUE(f.Show());
    EXPECT_EQ(f.window->helpBtnPostion(), std::stoi(c.value));
    EXPECT_EQ(ParentOf(f.window->m_helpTool.Get())->sceneObject()->name(), c.hintParent);
    EXPECT_EQ(ParentOf(f.window->locateBtn.Get())->sceneObject()->name(), c.resetParent);
    EXPECT_EQ(ParentOf(&f.offer())->sceneObject()->name(), c.offerParent);
    EXPECT_EQ(ParentOf(&f.bucket())->sceneObject()->name(), c.offerParent);
    // The text is compared through std::string because comparing two char pointers would compare
    // addresses. The positions expected for layout 2 are the same as in the table of the test
    // above.
    if (std::string(c.value) == "2") {
      EXPECT_EQ(RectOf(f.window->locateBtn.Get())->anchored_position(), (engine::Vector2{0, 14}));
      EXPECT_EQ(RectOf(f.window->m_helpTool.Get())->anchored_position(), (engine::Vector2{0, 30}));
    }
  }
}

TEST(PanelGameTest, TheBannerRoomGrowsOnAWideScreen) {
  struct Case {
    float width, height, banner;
  } const cases[] = {{1080, 1920, 170}, {1536, 2048, 210}, {650, 1000, 170}, {660, 1000, 210}, {100, 0, 170}};
  for (const Case& c : cases) {
    // The height is raised to at least 1 so that the trace label stays a finite number in the
    // zero-height row.
    SCOPED_TRACE(c.width / std::max(c.height, 1.f));
    EXPECT_FLOAT_EQ(PanelGame::BannerHeightFor(c.width, c.height), c.banner);
  }
}

TEST(PanelGameTest, TheListAndTheBottomAnchorsMakeRoomForTheBanner) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_banner");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  EXPECT_FLOAT_EQ(f.window->banerHeight(), 170.f) << "a 1080x1920 screen";
  // The list is 220 high by itself and 170 is added for the banner, which makes 390. Adding the
  // room again to the current height on the second show would give 560, so the same sum is checked
  // once more after ShowAgain.
  EXPECT_FLOAT_EQ(RectOf(f.window->scroll.Get())->size().y, 220.f + 170.f);
  const float up = f.window->bottomLeftUp->anchored_position().y;
  ASSERT_TRUE(f.ShowAgain());
  EXPECT_FLOAT_EQ(RectOf(f.window->scroll.Get())->size().y, 220.f + 170.f) << "from the stored height, not growing";
  EXPECT_FLOAT_EQ(f.window->bottomLeftUp->anchored_position().y, up);
}

TEST(PanelGameTest, SwatchesAreLaidOutWithTheirFinishedLookAndTheFirstOpenColourChosen) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_swatches");
  ASSERT_TRUE(f.Start());
  JudgementClass::SetIsHideFinishedColorBlockSwitch(false);
  // ShowAgain opens the window on whatever f.picture holds, so the picture is made and partly
  // painted first. Of the rooms {1, 2, 4, 1}, colour 1 is finished and colour 2 has one of its two
  // painted.
  f.picture = std::make_shared<FixturePicture>(std::vector<int>{1, 2, 4, 1});
  f.picture->Paint(1, 1);
  f.picture->Paint(2, 1);
  std::vector<std::shared_ptr<ClickColorBlockArgs>> picks;
  auto c =
      UIAction::onClickColorBlock.Connect([&](const std::shared_ptr<ClickColorBlockArgs>& a) { picks.push_back(a); });
  ASSERT_TRUE(f.ShowAgain());
  ASSERT_EQ(f.window->items().size(), 4u);
  const float w = RectOf(&f.item(1))->size().x;
  for (int g = 1; g <= 4; ++g) {
    SCOPED_TRACE(g);
    engine::RectTransform* r = RectOf(&f.item(g));
    // A gap of 34 stands before the first swatch and after each one, and the pivot's share of the
    // width is added. With w at 100 and a pivot of 0.5, colour 3 would sit at 34 + 2 * 134 + 50 =
    // 352, and the content would be 34 + 4 * 134 = 570 wide.
    EXPECT_FLOAT_EQ(r->anchored_position().x, 34.f + static_cast<float>(g - 1) * (w + 34.f) + w * r->pivot().x);
  }
  EXPECT_FLOAT_EQ(f.window->_content->size().x, 34.f + 4.f * (w + 34.f));
  GameScrollViewItem& done = f.item(1);
  EXPECT_FALSE(done._text->sceneObject()->ActiveSelf());
  EXPECT_TRUE(done._finishImg->sceneObject()->ActiveSelf());
  EXPECT_FALSE(done._progressImg->sceneObject()->ActiveSelf());
  EXPECT_TRUE(done._progressImgSmall->sceneObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(done.colorImg->color().a, 0.f);
  EXPECT_TRUE(f.item(2)._text->sceneObject()->ActiveSelf()) << "half done is not finished";
  EXPECT_EQ(f.window->colorBlock(), 2) << "the first colour with rooms left";
  // The automatic choice is sent through the same event as a click, so its trigger type is what
  // tells listeners the two apart. It must be sent once per show.
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0]->triggerType, ClickColorBlockArgs::TriggerType::FirstAutoSelected);
  EXPECT_EQ(f.item(2)._text->text(), "2");

  // With finished colours hidden, the row closes up over them.
  JudgementClass::SetIsHideFinishedColorBlockSwitch(true);
  f.window->Hide(false);
  f.Frames(1);
  ASSERT_TRUE(f.ShowAgain());
  EXPECT_FALSE(f.item(1).sceneObject()->ActiveSelf());
  // Swatch 2 now has the place of the first slot, since the hidden swatch 1 takes up no width.
  EXPECT_FLOAT_EQ(RectOf(&f.item(2))->anchored_position().x, 34.f + w * RectOf(&f.item(2))->pivot().x);

  // Full swatches on a picture not recorded as finished: nothing is chosen.
  for (int g = 2; g <= 4; ++g) f.picture->Paint(g, 4);
  f.window->Hide(false);
  f.Frames(1);
  ASSERT_TRUE(f.ShowAgain());
  // Zero stands for no chosen colour.
  EXPECT_EQ(f.window->colorBlock(), 0);
  EXPECT_EQ(f.window->items().size(), 4u) << "the last show's swatches were destroyed, not kept";
}

// The search starts at the asked colour itself and goes upward. With 3, 4 and 5 finished, asking
// for 3 finds nothing from there on, and of the remaining 1 and 2 the higher one is taken. Asking
// for 9 in a row of five gives 5 in the same way, and a finished row gives 0.
TEST(PanelGameTest, TheNextColourIsTheNextOpenOneUpwardThenTheHighestLeft) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    std::vector<int> finished;
    int from;
    int chosen;  // the colour chosen; the first shown one when nothing is
  } const cases[] = {
      {"the one asked", {}, 3, 3},
      {"the next upward", {3}, 3, 4},
      {"none upward: the highest left", {3, 4, 5}, 3, 2},
      {"from beyond the row", {}, 9, 5},
      {"none left", {1, 2, 3, 4, 5}, 2, 0},
  };
  GameFixture f("PanelGame_next");
  ASSERT_TRUE(f.Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.picture = std::make_shared<FixturePicture>(std::vector<int>{1, 1, 1, 1, 1});
    for (int g : c.finished) f.picture->Paint(g, 1);
    ASSERT_TRUE(f.ShowAgain());
    // The show has already chosen the lowest open colour, for example 1 when nothing is finished.
    // The expected 3 or 2 can therefore come from this call alone.
    f.window->SelectNextColour(c.from, false);
    EXPECT_EQ(f.window->colorBlock(), c.chosen);
    // The cases share one fixture, so the window is hidden and a frame is run before the next
    // picture is shown.
    f.window->Hide(false);
    f.Frames(1);
  }
}

// A good list is taken over as it stands. An empty preference, broken JSON and a list of numbers
// must all end in an empty list, not in an error or in half-read entries.
TEST(PanelGameTest, TheEnteredPicturesComeFromTheirPreference) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* stored;
    std::vector<std::string> list;
  } const cases[] = {
      {R"(["pic_a","pic_b"])", {"pic_a", "pic_b"}},
      {"", {}},
      {R"({"not": "a list")", {}},
      {"[1, 2]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameFixture f("PanelGame_record_" + std::to_string(&c - cases));
    ASSERT_TRUE(f.Start());
    GamePrefs::SetString("RecordPicName", c.stored);
    // The stale entry proves that Show replaces the list even when nothing can be read; without
    // it, the empty results would also pass if Show left the list alone.
    UIAction::ClickedPicNameLists = {"stale"};
    ASSERT_TRUE(f.Show());
    EXPECT_EQ(UIAction::ClickedPicNameLists, c.list);
  }
}

TEST(PanelGameTest, TheNoticeBubbleFitsItsTextWithinTheScreen) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_notice");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  ShowNotice* notice = f.window->_noticeImg->sceneObject()->GetComponent<ShowNotice>();
  ASSERT_NE(notice, nullptr);
  engine::RectTransform* bubble = RectOf(f.window->_noticeImg.Get());
  const float templateWidth = bubble->size().x;
  f.window->ShowNoticeImg("Ok", false, 0.f);
  const float base = notice->noticeImgWidth();
  EXPECT_FLOAT_EQ(base, templateWidth) << "the width it had when made";
  ASSERT_GT(base, 0.f);
  // The cap is the 1080 wide screen less 180, divided by 1.35, or about 666.7.
  const float widest = (1080.f - 180.f) / 1.35f;
  struct Case {
    std::string text;
    // Base keeps the template's width, Grown follows the text, and Widest stops at the cap. The
    // order of the rows matters, since the last one checks that a short text shrinks the bubble
    // again after the cap was applied.
    enum { Base, Grown, Widest } width;
  } const cases[] = {
      {"Ok", Case::Base},
      {"Tap a cell to use bucket.", Case::Grown},
      {std::string(120, 'W'), Case::Widest},
      {"Ok", Case::Base},  // back from the widest: the fitter works again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    f.window->ShowNoticeImg(c.text, false, 0.f);
    EXPECT_TRUE(f.window->isNoticeShown());
    // Axis 0 is the width. It is measured after the notice is shown, because the text has to be in
    // place first; the grown bubble is this width plus 40.
    const float a = ShowNotice::HandleSelfFittingAlongAxis(0, notice->noticeText->sceneObject());
    switch (c.width) {
      case Case::Base: EXPECT_FLOAT_EQ(bubble->size().x, base); break;
      case Case::Grown: EXPECT_FLOAT_EQ(bubble->size().x, a + 40.f); break;
      case Case::Widest:
        EXPECT_FLOAT_EQ(bubble->size().x, widest);
        EXPECT_FLOAT_EQ(RectOf(notice->noticeText.Get())->size_delta().x, widest);
        break;
    }
  }
}

// The first notice has run for 50 frames when the second one starts its own second. After 30 more,
// 80 in total, the first timer would have hidden the bubble, so its being shown proves the
// replacement. Another 35 take the second notice to 65 frames, past its sixty.
TEST(PanelGameTest, ATimedNoticeHidesAfterItsSeconds) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_noticeTimer");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  f.window->ShowNoticeImg("Tap a cell to use bucket.", true, 1.f);
  f.Frames(50);
  EXPECT_TRUE(f.window->isNoticeShown());
  f.window->ShowNoticeImg("The Ad is not ready.", true, 1.f);  // a new timer replaces the old one
  f.Frames(30);
  EXPECT_TRUE(f.window->isNoticeShown());
  f.Frames(35);
  EXPECT_FALSE(f.window->isNoticeShown());
}

TEST(PanelGameTest, TwoHintOfferTapsWithinTheGuardCountOnce) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_offerGuard");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  std::vector<int> clicks;
  auto c = UIEventAction::onPopVideoClick.Connect(
      [&](const std::shared_ptr<PopVideoClickArgs>& a) { clicks.push_back(a->count); });
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) { a.awardCount = 3; });
  f.Frames(40);
  ASSERT_TRUE(f.offer().isCanClick());
  EXPECT_TRUE(f.offer().isTimer());
  EXPECT_EQ(f.offer().lb_count->text(), "+3");
  // The handler is called twice without a frame between, so the second call falls within the guard
  // and must add no click. After 31 frames, just over half a second, a third call gets through.
  f.offer().BtnHandler();
  f.offer().BtnHandler();
  EXPECT_EQ(clicks, std::vector<int>{3});
  f.Frames(31);
  f.offer().BtnHandler();
  EXPECT_EQ(clicks, (std::vector<int>{3, 3})) << "past 0.5 s a tap counts again";
  // Tapping the offer must not count it as ignored.
  EXPECT_EQ(UIEventAction::PopVideoUnuseCount, 0);
}

TEST(PanelGameTest, AnIgnoredHintOfferCountsAndLeaves) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_offerEnd");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  // The counter is static and so shared beyond this window. It starts at 1 here so that the
  // reported 2 shows one step up from the stored value, not a fixed number.
  UIEventAction::PopVideoUnuseCount = 1;
  std::vector<int> ends;
  auto c = UIEventAction::onPopVideoTimerEnd.Connect(
      [&](const std::shared_ptr<PopVideoTimerEndArgs>& a) { ends.push_back(a->unUseCount); });
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) { a.awardCount = 2; });
  // These 633 frames cover the entrance and the whole count-down. The object is checked for being
  // inactive after 40 more, since it needs time to leave.
  f.Frames(31 + 600 + 2);
  EXPECT_EQ(ends, std::vector<int>{2}) << "once: the HUD stops the count-down in its handler";
  EXPECT_EQ(f.offer().Count(), 0);
  f.Frames(40);
  EXPECT_FALSE(f.offer().sceneObject()->ActiveSelf());
}

}  // namespace
}  // namespace panel_game_test

namespace panel_game_test {
namespace {

// The picture has 3 + 2 + 4 + 1 = 10 rooms, so one painted room reads 10. Fractions are cut, not
// rounded: 0.129 gives 12, and 0.998 gives 99, so 100 is not shown early. A value that is not a
// number reads 0.
TEST(PanelGameTest, ThePercentageShowsTheWholePercentWithoutASign) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_percent");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show({3, 2, 4, 1}));
  auto* progress = f.window->progressRoot->sceneObject()->GetComponent<ProgressValue>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->lb_progress->text(), "0");
  f.PaintRoom(1);
  EXPECT_EQ(progress->lb_progress->text(), "10");
  struct Case {
    float percent;
    const char* label;
  } const cases[] = {{0.f, "0"}, {0.129f, "12"}, {0.998f, "99"}, {1.f, "100"}, {std::nanf(""), "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    progress->SetFinishPercent(c.percent);
    EXPECT_EQ(progress->lb_progress->text(), c.label);
  }
}

// The first hint offer is raised while the bucket offer is up and must be dropped. Once the bucket
// offer is hidden, a new event brings the hint offer in. That one is told to stay, so its
// count-down waits until a room is painted.
TEST(PanelGameTest, TheOffersKeepOutOfEachOthersWay) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_offersApart");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  RaiseEvent(GameResponse::Paint::onTriggerPaintBucket, [](TriggerPaintBucketArgs& a) { a.duration = 10; });
  f.Frames(40);
  ASSERT_TRUE(f.bucket().sceneObject()->ActiveSelf());
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) { a.awardCount = 2; });
  f.Frames(40);
  EXPECT_FALSE(f.offer().sceneObject()->ActiveSelf()) << "no hint offer over a bucket offer";
  f.bucket().Hide(false, nullptr);
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [](ADAwardHintShowArgs& a) {
    a.awardCount = 2;
    a.shouldKeepStay = true;
  });
  f.Frames(40);
  ASSERT_TRUE(f.offer().sceneObject()->ActiveSelf());
  EXPECT_FALSE(f.offer().isTimer()) << "an offer that stays runs no count-down";
  f.PaintRoom(1);
  EXPECT_TRUE(f.offer().isTimer()) << "a painted room starts it";
}

}  // namespace
}  // namespace panel_game_test

namespace panel_game_test {
namespace {

// The calls come at frames 0, 30, 85, 95 and 96, and the guard lasts about 90 frames. The call at
// 95 passes, which also shows that the refused ones at 30 and 85 do not restart the guard. The
// passed call starts a new guard, so the one at 96 is refused.
TEST(PanelGameTest, TheResetViewRequestIsGuardedForOneAndAHalfSeconds) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  GameFixture f("PanelGame_locate");
  ASSERT_TRUE(f.Start());
  ASSERT_TRUE(f.Show());
  int resets = 0;
  auto c = UIAction::onClickResetEvent.Connect([&](const auto&) { ++resets; });
  struct Step {
    int framesBefore;
    int resetsAfter;
  } const steps[] = {{0, 1}, {30, 1}, {55, 1}, {10, 2}, {1, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(&s - steps));
    f.Frames(s.framesBefore);
    f.window->LocateEvents();
    EXPECT_EQ(resets, s.resetsAfter);
  }
}

}  // namespace
}  // namespace panel_game_test
