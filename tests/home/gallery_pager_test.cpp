/*
 * Checks the gallery's grid, category bar and colour sums on plain numbers, then drives the real
 * main window at two screen heights to see that scrolling, dragging and switching categories keep
 * the views right. SetUp starts the app, sets the screen size and reopens the main window, and the
 * tests then act on the panel directly or through the driver. After an action they wait some
 * frames, since binding and slides run in the frame loop, and then hand the shown page view to
 * ExpectBound. That helper compares cells and long rows with the category's records. A page view
 * is a slot that can hold different categories, so the tests look up both the view and its
 * category again after a switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/JudgementClass.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "home/gallery/GalleryGridLayout.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/lists/LV_DragCallBackSR.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/shared/LV_GalleryImgItemOnlyShow.h"
#include "ui/shared/LV_GalleryLongImgItemFinished.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

// The expected sizes come from two columns with side margins of 40 and a gap of 26: (1080 - 80 -
// 26) / 2 = 487. A line is the cell height plus the gap, and the page holds enough lines to cover
// the canvas plus one more. For 2400 with the 480 x 560 template the line is about 594.2, so 2400
// / 594.2 = 4.04 rounds up to 5, and 2 x 6 gives 12 views.
TEST(GalleryGridLayoutTest, SizesFollowTheCanvasAndTheTemplateAspect) {
  struct Case {
    float W, H, tw, th;
    float width, height;
    int views;
  } cases[] = {
      {1080, 1920, 100, 100, 487, 487, 10},                // 2 x (ceil(1920 / 513) + 1)
      {1080, 2400, 100, 100, 487, 487, 12},                // 2 x (ceil(2400 / 513) + 1)
      {1080, 1920, 480, 560, 487, 487 * 560.f / 480, 10},  // 2 x (ceil(1920 / 594.2) + 1)
      {1080, 2400, 480, 560, 487, 487 * 560.f / 480, 12},
      {1080, 1920, 100, 0, 487, 487, 10},  // a template without height is taken as square
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " template " + std::to_string(c.th));
    const GalleryGridLayout l = GalleryGridLayout::Compute(c.W, c.H, c.tw, c.th);
    EXPECT_FLOAT_EQ(l.width, c.width);
    EXPECT_FLOAT_EQ(l.height, c.height);
    EXPECT_EQ(l.cellViewsPerPage, c.views);
    EXPECT_FLOAT_EQ(l.longTotalWidth, c.W - 80);
    EXPECT_FLOAT_EQ(l.longChildWidth, (c.W - 80 - 58 - 5) / 2);
    // The unfinished pair gives up 5 more than the joined row before halving: at 1080 the halves
    // are 468.5 wide against 471.
    EXPECT_FLOAT_EQ(l.longFinishedChildWidth, (c.W - 80 - 58) / 2);
    // Cell view 3: second column, second line, below a head of 560.
    EXPECT_FLOAT_EQ(l.CellX(3), l.width / 2 + l.width + 26 + 40);
    // X and Y name the cell's centre, hence the half sizes, and Y runs negative downwards. With
    // square cells of 487 this is x = 796.5 and y = -1316.5.
    EXPECT_FLOAT_EQ(l.CellY(3, 560), -(l.height / 2 + 560 + l.height + 26));
  }
}

// The expected targets follow (x - canvas / 2) / (content - canvas), held to 0..1: x 1080 in a bar
// of 2160 gives 540 / 1080 = 0.5, x 100 would be negative and gives 0, x 3000 gives 1. With
// content equal to the canvas that division would be 0 / 0, which is why NaN is checked on its
// own.
TEST(GalleryCategoryBarTest, CentringABarNoWiderThanTheCanvasGivesZero) {
  struct Case {
    float x, canvas, content, target;
  } cases[] = {
      {540, 1080, 1080, 0},  {900, 1080, 600, 0},      {100, 1080, 2160, 0},
      {1620, 1080, 2160, 1}, {1080, 1080, 2160, 0.5f}, {3000, 1080, 2160, 1},
  };
  for (const Case& c : cases) {
    const float t = LV_GalleryPanel::CatalogCentreTarget(c.x, c.canvas, c.content);
    EXPECT_FALSE(std::isnan(t));
    EXPECT_FLOAT_EQ(t, c.target) << c.x << " " << c.content;
  }
}

// Type t from 1 to 4 takes the ramp at index t - 1, so type 3 gives index 2. Types 5 and 9, beyond
// the four ramps, expect index 0. An empty list and a null list both give no ramp.
TEST(GalleryCellColourTest, AReplacementRampOnlyForATypeOfOneOrMoreAndARamp) {
  LV_GalleryImgItem::TextureList four, none;
  for (int i = 0; i < 4; ++i) four.push_back(engine::Texture2D::Create(2, 1));
  struct Case {
    int type;
    const LV_GalleryImgItem::TextureList* textures;
    int index;  // -1: none
  } cases[] = {{-1, &four, -1}, {0, &four, -1}, {1, &four, 0},  {3, &four, 2},   {4, &four, 3},
               {5, &four, 0},   {9, &four, 0},  {3, &none, -1}, {3, nullptr, -1}};
  for (const Case& c : cases) {
    const auto ramp = LV_GalleryImgItem::ColorReplacementTexture(c.type, c.textures);
    if (c.index < 0) EXPECT_EQ(ramp, nullptr) << c.type;
    else EXPECT_EQ(ramp, four[static_cast<size_t>(c.index)]) << c.type;
  }
}

// The gallery of the real start-up road on a screen of the parameter's size.
class GalleryPagerTest : public ::testing::TestWithParam<int> {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so the tests may use run,
  // driver and gallery without null checks.
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    // The height is part of the run's name, which keeps the runs of the two sizes apart.
    run = std::make_unique<AppRun>(std::string("Pager_") + std::to_string(GetParam()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AppRootOptions options = run->Options();
    options.screenWidth = 1080;
    options.screenHeight = GetParam();
    ASSERT_TRUE(run->Start(options));
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<UiTestDriver>(*run);
    // The screen of the parameter's size, and the main window made afresh on it (the start-up road opened it on
    // the desktop window's screen).
    engine::ScreenTarget::SetSize(1080, GetParam());
    UIManager* mgr = UIManager::Instance();
    // The window may not be open, so a null result is passed over. The gallery pointer is fetched
    // only after the new window is shown, because one taken earlier would belong to the destroyed
    // panel.
    if (LV_AWindow* main = mgr->FindWindow("GameMainWindow")) mgr->DestroyWindow(main);
    ASSERT_TRUE(driver->WaitFrames(3));
    ASSERT_NE(mgr->ShowWindow("GameMainWindow"), nullptr);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    ASSERT_TRUE(driver->WaitFrames(5));
    gallery = LV_GalleryPanel::instance();
    ASSERT_NE(gallery, nullptr);
  }
  // Here p counts page views (0 or 1), not categories; CategoryOf translates.
  LV_AttachSRTool* Page(int p) const { return gallery->downVerticalSrs[static_cast<size_t>(p)].Get(); }
  int Shown() const { return gallery->ShownPageView(); }
  // The pager's itemsId holds, for each page view, the index of the category now bound to it,
  // which is also the index into allPicInfos.
  int CategoryOf(int p) const { return gallery->downAdsorbSr->itemsId()[static_cast<size_t>(p)]; }
  // Gives -1 for a class the package does not have; callers assert on that before using the index.
  int CategoryNamed(const std::string& name) const {
    for (size_t i = 0; i < gallery->allPicInfos.size(); ++i)
      if (gallery->allPicInfos[i].pictureClassName == name) return static_cast<int>(i);
    return -1;
  }
  // A failed wait leaves only this helper, not the calling test, which goes on unless it asks
  // HasFatalFailure.
  void Frames(int n) { ASSERT_TRUE(driver->WaitFrames(n)); }
  // Every cell view of page p shows the record its data index names, or hides; a long row stands over every line
  // that starts with a paired first half, bound to both halves, and nowhere else.
  void ExpectBound(int p, const std::string& where) {
    SCOPED_TRACE(where);
    LV_AttachSRTool* page = Page(p);
    const auto& pics = gallery->allPicInfos[static_cast<size_t>(CategoryOf(p))].picInfos;
    // Runs parallel to cells: ids[k] is the index of the record that cell view k should show, so a
    // recycled view changes its id and not its place in the list.
    const auto& ids = page->itemsId();
    const auto& cells = gallery->LV_GalleryImgItems[static_cast<size_t>(p)];
    ASSERT_EQ(cells.size(), ids.size());
    std::map<int, LV_GalleryLongImgItem*> rows;
    // The used rows are keyed by the data index they belong to, that of the first half, so the
    // loop below can find the row for a line directly.
    for (const auto& r : gallery->longController.UsedItems(p)) rows[r->belongItemId] = r.Get();
    int expectedRows = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
      const int d = ids[k];
      LV_GalleryImgItem* cell = cells[k].Get();
      // The last lines of a short category leave views without a record. They must be hidden, or
      // they would still show the picture of an earlier binding.
      if (d < 0 || d >= static_cast<int>(pics.size())) {
        EXPECT_FALSE(cell->sceneObject()->ActiveSelf()) << "view " << k << " past the end";
        continue;
      }
      const SinglePictureInfo& pi = pics[static_cast<size_t>(d)];
      // Both halves and the placeholder keep their places in the grid but draw nothing themselves,
      // as the long row covers the line of the halves.
      if (pi.isForLongItemPlace || pi.isLongItemTag) {
        EXPECT_FALSE(cell->sceneObject()->ActiveSelf()) << "view " << k << " under a long row or a placeholder";
      } else {
        EXPECT_TRUE(cell->sceneObject()->ActiveSelf()) << "view " << k;
        EXPECT_EQ(cell->nameID, pi.picNameID) << "view " << k << " data " << d;
      }
      // A first half that is the last record has no partner, so no row is expected for it.
      if (pi.isFirstLongItemTag && d + 1 < static_cast<int>(pics.size())) {
        ++expectedRows;
        auto it = rows.find(d);
        ASSERT_NE(it, rows.end()) << "no long row over data " << d;
        LV_GalleryLongImgItem* row = it->second;
        EXPECT_TRUE(row->sceneObject()->ActiveSelf());
        const bool joined = row->finishedItem->sceneObject()->ActiveSelf();
        // A row shows either the joined item, which holds both names itself, or two separate
        // cells, so the names are read from whichever is active.
        if (joined) {
          EXPECT_EQ(row->finishedItem->leftPicNameID(), pi.picNameID);
          EXPECT_EQ(row->finishedItem->rightPicNameID(), pics[static_cast<size_t>(d) + 1].picNameID);
        } else {
          EXPECT_EQ(row->leftItem->nameID, pi.picNameID);
          EXPECT_EQ(row->rightItem->nameID, pics[static_cast<size_t>(d) + 1].picNameID);
        }
        // Only the height is compared: the row spans both columns, so its x differs from that of
        // the first half's cell.
        const float cellY = cell->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position().y;
        EXPECT_FLOAT_EQ(row->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position().y, cellY);
      }
    }
    // Each expected row was found above, so equal counts mean that no further row is in use.
    EXPECT_EQ(static_cast<int>(rows.size()), expectedRows) << "no row is left over a line without a long picture";
  }
  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  LV_GalleryPanel* gallery = nullptr;
};

TEST_P(GalleryPagerTest, TwoPageViewsHoldOneScreenAndALineOfCells) {
  const GalleryGridLayout& l = gallery->layout;
  EXPECT_FLOAT_EQ(l.canvasWidth, 1080);
  EXPECT_FLOAT_EQ(l.canvasHeight, static_cast<float>(GetParam()));
  EXPECT_FLOAT_EQ(l.width, 487);
  // Worked out from the layout's own cell height, because the packaged template sets the aspect;
  // only the width is fixed at 487.
  const int views = 2 * (static_cast<int>(std::ceil(GetParam() / (l.height + 26))) + 1);
  EXPECT_EQ(l.cellViewsPerPage, views);
  ASSERT_EQ(gallery->LV_GalleryImgItems.size(), 2u);
  const float head = gallery->topView->size().y;
  EXPECT_FLOAT_EQ(gallery->topViewMaxDis, gallery->topBannerRect->size().y + 1);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(static_cast<int>(gallery->LV_GalleryImgItems[static_cast<size_t>(p)].size()), views);
    // The head padding equals the top view's height, so at offset 0 the first line starts just
    // below it.
    EXPECT_FLOAT_EQ(Page(p)->paddingHead, head);
    EXPECT_FLOAT_EQ(Page(p)->paddingTail, 222);
    const engine::Vector2 size = gallery->LV_GalleryImgItems[static_cast<size_t>(p)][3]
                                     ->sceneObject()
                                     ->GetComponent<engine::RectTransform>()
                                     ->size();
    EXPECT_FLOAT_EQ(size.x, 487);
    EXPECT_FLOAT_EQ(size.y, l.height);
    // Free and used rows together stay at 10 per page view, however many the current scroll
    // position takes.
    EXPECT_EQ(gallery->longController.FreeItems(p).size() + gallery->longController.UsedItems(p).size(), 10u);
  }
  EXPECT_EQ(gallery->downAdsorbSr->realTarCount, static_cast<int>(gallery->allPicInfos.size()));
  ExpectBound(Shown(), "first show");
}

// A scripted fling down the biggest category and back: every visible view stays bound to its record, long rows too,
// and the cell views stay at the layout's count.
TEST_P(GalleryPagerTest, AFlingDownAndBackKeepsEveryViewBoundToItsRecord) {
  for (const char* name : {"Patterns", "All"}) {
    const int category = CategoryNamed(name);
    ASSERT_GE(category, 0) << name;
    // A tap on the category already chosen does nothing, so it is left out when the category is
    // open already.
    if (category != gallery->choosingCatalogIndex) gallery->OnClickCatalog(category);
    // Gives the slide to the new category time to end before the shown view is read.
    Frames(40);
    const int p = Shown();
    ASSERT_EQ(CategoryOf(p), category) << name;
    LV_AttachSRTool* page = Page(p);
    engine::RectTransform* content = page->sr->content.Get();
    // The greatest offset: the content's height less the one screen that is visible. The test
    // needs a category longer than the screen, which the next assertion demands.
    const float end = content->size().y - gallery->layout.canvasHeight;
    ASSERT_GT(end, 0.f) << name;
    // Down in steps of a third of a line (and one jump of several lines), then back up.
    std::vector<float> offsets;
    for (float y = 0; y < end; y += 190) offsets.push_back(y);
    offsets.push_back(end);
    offsets.push_back(end / 3);
    // This loop starts at the end again, so the list jumps from a third of the way back to the
    // bottom before climbing. For an end of 3000 it reads 0, 190 ... 2850, 3000, 1000, 3000, 2770
    // ... 10, 0. The step differs from the one going down, so the two directions stop at different
    // offsets.
    for (float y = end; y > 0; y -= 230) offsets.push_back(y);
    offsets.push_back(0);
    for (float y : offsets) {
      content->set_anchored_position({content->anchored_position().x, y});
      // One frame is all the views get to rebind after the content has been moved.
      Frames(1);
      ExpectBound(p, std::string(name) + " at " + std::to_string(y));
      // A missing row ends only ExpectBound, so the loop stops here and does not repeat the
      // failure at each further offset.
      if (HasFatalFailure()) return;
    }
    EXPECT_EQ(static_cast<int>(gallery->LV_GalleryImgItems[static_cast<size_t>(p)].size()),
              gallery->layout.cellViewsPerPage);
  }
}

// A long picture with both halves finished shows as one joined row whose two display-only halves show them.
TEST_P(GalleryPagerTest, AFinishedLongPairJoinsIntoOneRowShowingBothHalves) {
  for (const char* id : {"long_garden_a", "long_garden_b"}) {
    auto r = std::make_shared<MyPictureInfo>();
    r->picNameID = id;
    r->isFinished = true;
    r->paintProgress = 1.f;
    LoadedPlayerSave()->GetSaveData()->AddPic(r);
  }
  // The finished records are in the save before the data is refreshed and the category opened, so
  // the row is bound with both halves finished.
  gallery->ReSetCurDatas();
  const int category = CategoryNamed("Patterns");
  ASSERT_GE(category, 0);
  gallery->OnClickCatalog(category);
  Frames(40);
  const int p = Shown();
  ASSERT_EQ(CategoryOf(p), category);
  ExpectBound(p, "Patterns with a finished pair");
  LV_GalleryLongImgItemFinished* joined = nullptr;
  // The category may show other joined pairs, so the row is picked by the name of its left half.
  for (const auto& r : gallery->longController.UsedItems(p))
    if (r->finishedItem->sceneObject()->ActiveSelf() && r->finishedItem->leftPicNameID() == "long_garden_a")
      joined = r->finishedItem.Get();
  ASSERT_NE(joined, nullptr) << "no joined row for the finished pair";
  auto* left = dynamic_cast<LV_GalleryImgItemOnlyShow*>(joined->leftItem.Get());
  auto* right = dynamic_cast<LV_GalleryImgItemOnlyShow*>(joined->rightItem.Get());
  ASSERT_NE(left, nullptr) << "the template's left half is a display-only picture cell";
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->nameID, "long_garden_a");
  EXPECT_EQ(right->nameID, "long_garden_b");
}

// A real drag of the grid moves it and keeps it bound.
TEST_P(GalleryPagerTest, ADragScrollsTheGridAndPushesTheTopViewAway) {
  const int p = Shown();
  int begins = 0, pagerBegins = 0;
  // Page and pager both listen for the start of a drag, which shows which of the two took the
  // gesture.
  auto pageToken = Page(p)->sr->onBeginDrag.Connect([&](engine::PointerEventData&) { ++begins; });
  auto pagerToken = gallery->downAdsorbSr->sr->onBeginDrag.Connect([&](engine::PointerEventData&) { ++pagerBegins; });
  ASSERT_TRUE(driver->DragBy(
      UiTarget::Path("GameMainWindow/Root/Panels/LV_GalleryPanel/Pager/Content/Page" + std::to_string(p)),
      UiPoint{0, 400}, 20));
  Frames(60);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(pagerBegins, 0) << "a vertical gesture stays with the page";
  EXPECT_GT(gallery->ContentOffset(p), 0.f);
  // The top view moves up with the content until topViewMaxDis and then stays: an offset of maxDis
  // + 400 still leaves it at maxDis.
  EXPECT_FLOAT_EQ(gallery->topView->anchored_position().y, std::min(gallery->ContentOffset(p), gallery->topViewMaxDis));
  EXPECT_EQ(CategoryOf(p), 0) << "a vertical drag stays on its category";
  ExpectBound(p, "after the drag");
}

// From every scroll offset a category tap opens the new category at the offset capped by the top view, the bar
// pinned exactly when the top view is all the way up.
TEST_P(GalleryPagerTest, ACategorySwitchKeepsTheTopViewWhereItWas) {
  const float maxDis = gallery->topViewMaxDis;
  ASSERT_GT(maxDis, 100.f);
  const int n = static_cast<int>(gallery->allPicInfos.size());
  ASSERT_GE(n, 4);
  struct Case {
    float offset;
    int target;
  } cases[] = {{0, 1}, {maxDis / 2, 3}, {maxDis, 2}, {maxDis + 400, 0}, {2500, n - 1}, {120, n - 2}};
  // Each case starts from the category the last one opened. The targets 1, 3, 2, 0, n - 1, n - 2
  // differ from their predecessor for n of 4 or more, so each tap is a real switch.
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + " to " + std::to_string(c.target));
    const int from = Shown();
    gallery->SetContentOffset(from, c.offset);
    Frames(2);
    // Taken from the offset the page really has after two frames, not from the one asked for.
    // Starting at 2500, the new category is expected at maxDis, not at 2500.
    const float expected = std::min(gallery->ContentOffset(from), maxDis);
    EXPECT_FLOAT_EQ(gallery->topView->anchored_position().y, expected);
    EXPECT_EQ(gallery->catalogBGShadow->ActiveSelf(), expected >= maxDis);
    gallery->OnClickCatalog(c.target);
    Frames(40);
    // Asked again because the switch may bring the other page view to the front.
    const int p = Shown();
    ASSERT_GE(p, 0);
    EXPECT_EQ(CategoryOf(p), c.target);
    EXPECT_EQ(gallery->choosingCatalogIndex, c.target);
    EXPECT_TRUE(gallery->allCatalogItems[static_cast<size_t>(c.target)]->isChosen());
    EXPECT_FLOAT_EQ(gallery->ContentOffset(p), expected);
    EXPECT_FLOAT_EQ(gallery->topView->anchored_position().y, expected);
    EXPECT_EQ(gallery->catalogBGShadow->ActiveSelf(), expected >= maxDis);
    ExpectBound(p, "after the switch");
  }
  // Tapping the chosen category again does nothing.
  const int chosen = gallery->choosingCatalogIndex;
  const float offset = gallery->ContentOffset(Shown());
  gallery->OnClickCatalog(chosen);
  Frames(5);
  EXPECT_EQ(CategoryOf(Shown()), chosen);
  EXPECT_FLOAT_EQ(gallery->ContentOffset(Shown()), offset);
  // Scroll to top: the shown page at 0 and the top view back down.
  gallery->SetToTop();
  Frames(2);
  EXPECT_FLOAT_EQ(gallery->ContentOffset(Shown()), 0);
  EXPECT_FLOAT_EQ(gallery->topView->anchored_position().y, 0);
  EXPECT_FALSE(gallery->catalogBGShadow->ActiveSelf());
}

// A drag of the pager to the next page chooses its category and centres its button.
TEST_P(GalleryPagerTest, DraggingThePagerChoosesTheNextCategory) {
  const std::string pager = "GameMainWindow/Root/Panels/LV_GalleryPanel/Pager";
  const int p = Shown();
  const std::string pagePath = pager + "/Content/Page" + std::to_string(p);
  // The drag starts on the page but runs sideways, so the pager has to take it. 300 of the 1080
  // wide screen, well under half a page, must be enough to turn from category 0 to 1.
  ASSERT_TRUE(driver->DragBy(UiTarget::Path(pagePath), UiPoint{-300, 0}, 6));
  Frames(60);
  EXPECT_EQ(gallery->choosingCatalogIndex, 1);
  EXPECT_EQ(CategoryOf(Shown()), 1);
  EXPECT_TRUE(gallery->allCatalogItems[1]->isChosen());
  ExpectBound(Shown(), "after the page drag");
}

// Under the hide-event-messages switch, with no collected event pictures, only the social-page button hides: every
// other button still opens its own category. Off, or with collected pictures, the button shows.
TEST_P(GalleryPagerTest, TheHideEventMessagesSwitchOnlyHidesTheSocialPageButton) {
  ASSERT_GE(gallery->allCatalogItems.size(), 4u);
  // The social-page button: the third, whatever the packaged classes are.
  LV_GalleryKindItem* social = gallery->allCatalogItems[2].Get();
  const std::string name = social->catalogName;
  // Only the button gets the social-page class name, to make it the one the switch acts on; its
  // category data stays as it is. The old name is put back at the end.
  social->catalogName = LV_GalleryPanel::kFacebookClass;
  struct Case {
    bool hide;
    bool shown;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hide ? "switch on" : "switch off");
    JudgementClass::SetHideEventMsgSwitch(c.hide);
    gallery->SetCatalogItemsByFBSwitch();
    EXPECT_EQ(social->sceneObject()->ActiveSelf(), c.shown);
    // Side -1 gives a button's left edge and 1 its right edge, from a centre position: x 300 with
    // a width of 200 gives 200 and 400.
    auto edge = [&](int i, float side) {
      engine::RectTransform* r = gallery->allCatalogItems[static_cast<size_t>(i)]->rectTransform();
      return r->anchored_position().x + side * r->size().x / 2;
    };
    // Button 3 must touch button 2 while that one shows, and button 1 when it is hidden.
    EXPECT_NEAR(edge(3, -1), edge(c.shown ? 2 : 1, 1), 0.01f) << "the next button moves into the gap at once";
    // The hidden button stays in the list, so a button's index still equals its category's index.
    ASSERT_EQ(gallery->curCatalogItems.size(), gallery->allCatalogItems.size());
    // Going to 3 before 1 makes each tap in both cases a change of category, as the second case
    // starts on 1.
    for (int target : {3, 1}) {
      ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/LV_GalleryPanel/Pager/TopView/CategoryBar/Content/Kind" +
                              std::to_string(target)));
      Frames(40);
      EXPECT_EQ(gallery->choosingCatalogIndex, target);
      EXPECT_EQ(CategoryOf(Shown()), target);
    }
  }
  social->catalogName = name;
}

// The setting's event switch re-applies the category lists and keeps the chosen category at its capped offset.
TEST_P(GalleryPagerTest, TheEventSwitchKeepsTheChosenCategoryWhereItWas) {
  gallery->OnClickCatalog(3);
  Frames(40);
  gallery->SetContentOffset(Shown(), 300);
  Frames(2);
  // Off comes last, so the test leaves the switch, which is not part of the window, turned off.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    // Set before the event is raised, so that a listener reading the switch finds the new value.
    JudgementClass::SetHideEventMsgSwitch(on);
    RaiseEvent(UIBridge::onSettingValueChanged, [&](SettingValueChangedArgs& a) {
      a.settingType = SettingValueChangedArgs::SettingType::activityevent;
      a.switchStatus = on;
    });
    Frames(20);
    EXPECT_EQ(gallery->choosingCatalogIndex, 3);
    EXPECT_EQ(CategoryOf(Shown()), 3);
    // The offset has to survive both passes unchanged, since the second one starts from what the
    // first one restored.
    EXPECT_FLOAT_EQ(gallery->ContentOffset(Shown()), 300);
    EXPECT_TRUE(gallery->allCatalogItems[3]->isChosen());
    ExpectBound(Shown(), "after the switch");
  }
}

// Runs each pager test on both heights; the suffix, such as H1920, shows in the test's name which
// one failed.
INSTANTIATE_TEST_SUITE_P(Screens, GalleryPagerTest, ::testing::Values(1920, 2400),
                         [](const ::testing::TestParamInfo<int>& i) { return "H" + std::to_string(i.param); });

}  // namespace
