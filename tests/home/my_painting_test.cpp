#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "home/mine/DrawedItem.h"
#include "home/mine/DrawedWindow.h"
#include "home/windows/GameMainWindow.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_DragCallBackSR.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

struct Record {
  std::string id;
  float progress;
  bool finished;
  bool hung = false;
};

// The "My Painting" tab from the real start-up road and its packaged template, over a player save the test fills.
class MyPaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<AppRun>(std::string("MyPainting_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<UiTestDriver>(*run);
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
  }

  void Save(const std::vector<Record>& records) {
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    ASSERT_NE(player, nullptr);
    LV_PlayerSaveConfig* save = player->GetSaveData();
    for (const Record& r : records) {
      auto info = std::make_shared<MyPictureInfo>();
      info->picNameID = r.id;
      info->picClassName = std::string("All");
      info->paintProgress = r.progress;
      info->isFinished = r.finished;
      save->AddPic(info);
      if (r.hung) save->AddOrChangeRoomPicInfo("room1", "pos_" + r.id, r.id);
    }
  }

  // Shows the main window and enters the tab by its menu button; the show ends on the finished page.
  DrawedWindow* OpenTab() {
    if (!mgr->ShowWindow("GameMainWindow")) return nullptr;
    if (!driver->WaitShown("GameMainWindow")) return nullptr;
    if (!driver->Tap("GameMainWindow/Root/BottomMenu/MenuItem3/ClickBtn")) return nullptr;
    if (!driver->WaitFrames(45)) return nullptr;  // the slide, then the page snap
    return DrawedWindow::instance();
  }

  static std::vector<std::string> Ids(const DrawedWindow::Infos& infos) {
    std::vector<std::string> out;
    for (const auto& i : infos) out.push_back(i->picNameID.value_or(""));
    return out;
  }

  // Every view of a page shows the record its grid assigns to it, or is hidden past the list's end.
  static void ExpectBound(DrawedWindow* tab, int page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    LV_AttachSRTool* grid = tab->Grid(page);
    ASSERT_NE(grid, nullptr);
    const auto& list = tab->PageInfos(page);
    const auto& cells = tab->paintedItems[static_cast<size_t>(page)];
    ASSERT_EQ(grid->itemsId().size(), cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
      const int d = grid->itemsId()[k];
      DrawedItem* cell = cells[k].Get();
      ASSERT_NE(cell, nullptr);
      if (d >= 0 && d < static_cast<int>(list.size())) {
        EXPECT_TRUE(cell->sceneObject()->ActiveSelf()) << "view " << k;
        EXPECT_EQ(cell->picNameID, list[static_cast<size_t>(d)]->picNameID.value_or("")) << "view " << k;
      } else {
        EXPECT_FALSE(cell->sceneObject()->ActiveSelf()) << "view " << k << " past the end";
      }
    }
  }

  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  UIManager* mgr = nullptr;
};

// Both orders, with ties that must keep the save's order at every show; the labels and marks of the cells.
TEST_F(MyPaintingTest, BothPagesStandInTheirOrdersWithTheirLabelsAndMarks) {
  Save({{"u30", 0.3f, false},
        {"tieA", 0.5f, false},
        {"u80", 0.8f, false},
        {"tieB", 0.5f, false},
        {"u55", 0.55f, false},
        {"hungF", 1, true, true},
        {"f1", 1, true},
        {"hungG", 1, true, true},
        {"f2", 1, true}});
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  const std::vector<std::string> unfinished = {"u80", "u55", "tieA", "tieB", "u30"};
  const std::vector<std::string> finished = {"f1", "f2", "hungF", "hungG"};
  for (int show = 0; show < 3; ++show) {
    SCOPED_TRACE(testing::Message() << "show " << show);
    EXPECT_EQ(Ids(tab->myUnFinishedPictureInfos), unfinished);
    EXPECT_EQ(Ids(tab->myFinishedPictureInfos), finished);
    ExpectBound(tab, 0);
    ExpectBound(tab, 1);
    tab->OnBeforeShow();
    ASSERT_TRUE(driver->WaitFrames(2));
  }
  DrawedItem* first = tab->paintedItems[0][0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->progressPersent->text(), "80.0%");
  EXPECT_FLOAT_EQ(first->progressCircle->fill_amount(), 0.8f);
  EXPECT_TRUE(first->progressObj->ActiveSelf());
  EXPECT_FALSE(first->finishedFrame->ActiveSelf());
  EXPECT_EQ(tab->paintedItems[0][4]->progressPersent->text(), "30.0%");
  // The finished page: the room mark only on pictures that do not hang in the room.
  struct Mark {
    int view;
    bool roomMark;
  };
  for (const Mark& m : {Mark{0, true}, Mark{1, true}, Mark{2, false}, Mark{3, false}}) {
    DrawedItem* cell = tab->paintedItems[1][static_cast<size_t>(m.view)].Get();
    EXPECT_TRUE(cell->finishedFrame->ActiveSelf()) << m.view;
    EXPECT_FALSE(cell->progressObj->ActiveSelf()) << m.view;
    EXPECT_EQ(cell->_3DFlag->ActiveSelf(), m.roomMark) << m.view;
  }
  EXPECT_FALSE(tab->noneNormalPicShowObj->ActiveSelf());
  EXPECT_FALSE(tab->noneStoryPicShowObj->ActiveSelf());
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// A show ends on the finished page one frame after the rebuild; the page tabs move the pager both ways and mark the
// chosen tab.
TEST_F(MyPaintingTest, AShowEndsOnTheFinishedPageAndTheTabsMoveThePager) {
  Save({{"u1", 0.2f, false}, {"f1", 1, true}});
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  LV_AttachSRTool* pager = tab->horizontalAdsorbScrollRectTool.Get();
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(tab->choosingCatalogIndex, 1);
  EXPECT_EQ(pager->curShowingDataIndex(), 1);
  EXPECT_NEAR(pager->Offset(), tab->canvasSize.x, 1.f) << "the finished page fills the view";
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/CatalogBar/Tab0"));
  ASSERT_TRUE(driver->WaitFrames(40));
  EXPECT_EQ(tab->choosingCatalogIndex, 0);
  EXPECT_NEAR(pager->Offset(), 0.f, 1.f);
  auto* label0 = tab->catalogItems[0]->sceneObject()->GetComponentInChildren<engine::Text>(true);
  auto* label1 = tab->catalogItems[1]->sceneObject()->GetComponentInChildren<engine::Text>(true);
  EXPECT_EQ(label0->color(), tab->catalogTextChoosingColor);
  EXPECT_EQ(label1->color(), tab->catalogTextNormalColor);
  // Shown again while page 0 is chosen: it still ends on page 1.
  tab->OnBeforeShow();
  ASSERT_TRUE(driver->WaitFrames(40));
  EXPECT_EQ(tab->choosingCatalogIndex, 1);
  EXPECT_NEAR(pager->Offset(), tab->canvasSize.x, 1.f);
}

// A long page recycles its views while the grid scrolls: every view stays bound to the record its index names,
// and a deletion rebuilds the pages keeping the offset (clamped to the new range).
TEST_F(MyPaintingTest, ScrollingRebindsEveryViewAndADeletionRebuildsThePages) {
  std::vector<Record> records;
  for (int i = 0; i < 60; ++i)
    records.push_back({"p" + std::to_string(i), 0.9f - 0.01f * static_cast<float>(i), false});
  Save(records);
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/CatalogBar/Tab0"));
  ASSERT_TRUE(driver->WaitFrames(40));
  LV_AttachSRTool* grid = tab->Grid(0);
  ASSERT_LT(static_cast<int>(tab->paintedItems[0].size()), 60) << "the page recycles";
  engine::RectTransform* content = grid->sr->content.Get();
  for (float offset : {900.f, 3000.f, 7000.f, 1200.f, 0.f}) {
    SCOPED_TRACE(testing::Message() << "offset " << offset);
    content->set_anchored_position({0, offset});
    ASSERT_TRUE(driver->WaitFrames(2));
    ExpectBound(tab, 0);
  }
  content->set_anchored_position({0, 7000});
  ASSERT_TRUE(driver->WaitFrames(2));
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  for (int i = 0; i < 50; ++i) player->GetSaveData()->RemovePic("p" + std::to_string(i));
  RaiseEvent(UIBridge::onAfterDeletePicture, [](DeletePictureArgs& a) { a.picName = "p0"; });
  ASSERT_TRUE(driver->WaitFrames(2));
  EXPECT_EQ(tab->myUnFinishedPictureInfos.size(), 10u);
  EXPECT_EQ(grid->realTarCount, 10);
  EXPECT_LE(grid->Offset(), std::max(grid->Range(), 0.f) + 1.f) << "the kept offset is clamped";
  ExpectBound(tab, 0);
  // Emptied by deletions, the page shows its empty mark again.
  for (int i = 50; i < 60; ++i) player->GetSaveData()->RemovePic("p" + std::to_string(i));
  RaiseEvent(UIBridge::onAfterDeletePicture, [](DeletePictureArgs& a) { a.picName = "p50"; });
  EXPECT_TRUE(tab->noneNormalPicShowObj->ActiveSelf());
  for (const auto& h : tab->paintedItems[0]) EXPECT_FALSE(h->sceneObject()->ActiveSelf());
}

// The room button: without a finished picture the tip window is asked for; with one, the room. Neither is in this
// build, so each says so in one plain line and the room-entry analytics is not sent.
TEST_F(MyPaintingTest, TheRoomButtonAsksForTheTipOrTheRoom) {
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/TopBar/RoomBtn"));
  EXPECT_EQ(run->CountLines("the room tip is not shown"), 1);
  EXPECT_EQ(run->CountLines("the room is not entered"), 0);
  Save({{"f1", 1, true}});
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/TopBar/RoomBtn"));
  EXPECT_EQ(run->CountLines("the room is not entered"), 1);
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// A cell's tap hands its picture to the screen flow as a My Painting tap, once its thumbnail has come; the like
// button flips the my-like mark at once.
TEST_F(MyPaintingTest, ACellTapReportsItsPictureAndTheLikeButtonFlipsTheMark) {
  DrawedWindow* probe = OpenTab();
  ASSERT_NE(probe, nullptr);
  const auto* all = DataHelper::GetPicDatas("All");
  ASSERT_TRUE(all && !all->empty());
  const std::string id = (*all)[0]->nameID;
  Save({{id, 1, true}});
  probe->RefreshTotalPanel();
  DrawedItem* cell = probe->paintedItems[1][0].Get();
  ASSERT_EQ(cell->picNameID, id);
  std::vector<std::shared_ptr<PictureItemClickArgs>> clicks;
  auto token = UIBridge::onPictureItemClick.Connect(
      [&](const std::shared_ptr<PictureItemClickArgs>& a) { clicks.push_back(a); });
  ASSERT_TRUE(run->PumpUntil([&] { return cell->pic->texture() != nullptr; }, 600)) << "the thumbnail came";
  cell->OnClickTotalBtn();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->picName, id);
  EXPECT_EQ(clicks[0]->viewType, PicViewType::MyPaint);
  EXPECT_EQ(clicks[0]->iPicItem, static_cast<IPictureItem*>(cell));
  // The tap opened the picture's detail panel over the cell (its picture flown out); the player closes it before
  // reaching the cell's like button again.
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  ASSERT_NE(windows, nullptr);
  ASSERT_TRUE(run->PumpUntil(
      [&] {
        if (LV_AWindow* detail = windows->FindWindow("Panel_PaintDetail"); detail && detail->IsShown())
          windows->HideWindow("Panel_PaintDetail", false);  // refused while it is still opening
        return cell->sceneObject()->ActiveInHierarchy();
      },
      300));
  const bool liked = DataHelper::IsPicMyLike(id);
  cell->__OnBtnLikeClick();
  EXPECT_EQ(cell->btn_read->ActiveSelf(), !liked);
  EXPECT_EQ(DataHelper::IsPicMyLike(id), !liked);
  cell->__OnBtnLikeClick();
  EXPECT_EQ(cell->btn_read->ActiveSelf(), liked);
  EXPECT_EQ(DataHelper::IsPicMyLike(id), liked);
}

// Both pages drawn from the packaged template over catalogue pictures, for the eye (./screenshots/home/).
TEST_F(MyPaintingTest, BothPagesAreDrawn) {
  const auto* all = DataHelper::GetPicDatas("All");
  ASSERT_TRUE(all && all->size() >= 6);
  std::vector<Record> records;
  for (size_t i = 0; i < 6; ++i)
    records.push_back({(*all)[i]->nameID, i < 3 ? 0.25f * static_cast<float>(i + 1) : 1.f, i >= 3, i == 5});
  Save(records);
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(run->PumpUntil([&] { return tab->paintedItems[1][0]->pic->texture() != nullptr; }, 600));
  ASSERT_TRUE(driver->WaitFrames(5));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/MyPainting_finished.png"));
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/CatalogBar/Tab0"));
  ASSERT_TRUE(driver->WaitFrames(40));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/MyPainting_in_progress.png"));
}

// The grids follow the canvas: margins and the spacing across by width / 1080, the spacing down by height / 1920,
// the cell's aspect kept, and enough views for a screen of rows plus one.
TEST(MyPaintingLayoutTest, TheGridsAreScaledToTheCanvas) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    int screenW, screenH;
  };
  for (const Case& c : {Case{1080, 1920}, Case{1080, 2400}}) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH);
    AppRun run("MyPaintingLayout_" + std::to_string(c.screenH));
    ASSERT_TRUE(run.Start());
    engine::ScreenTarget::SetSize(c.screenW, c.screenH);  // after the game system has sized its window
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    UiTestDriver driver(run);
    ASSERT_NE(UIManager::Instance()->ShowWindow("GameMainWindow"), nullptr);
    ASSERT_TRUE(driver.WaitShown("GameMainWindow"));
    DrawedWindow* tab = DrawedWindow::instance();
    ASSERT_NE(tab, nullptr);
    const float cw = tab->canvasSize.x, ch = tab->canvasSize.y;
    ASSERT_NEAR(cw / ch, static_cast<float>(c.screenW) / static_cast<float>(c.screenH), 0.01f) << "the canvas";
    const float s = cw / 1080.f, t = ch / 1920.f;
    const float width = (cw - 80 * s - 26 * s) / 2;
    EXPECT_NEAR(tab->width, width, 0.01f);
    EXPECT_NEAR(tab->height, width * 560.f / 480.f, 0.01f) << "the template's aspect";
    for (int page = 0; page < 2; ++page) {
      LV_AttachSRTool* grid = tab->Grid(page);
      EXPECT_NEAR(grid->spacing, 26 * t, 0.01f);
      EXPECT_NEAR(grid->paddingTail, 222.f, 0.01f);
      const int rows = static_cast<int>(std::ceil(ch / (tab->height + 26 * t))) + 1;
      ASSERT_EQ(static_cast<int>(tab->paintedItems[static_cast<size_t>(page)].size()), 2 * rows);
      engine::RectTransform* view3 = grid->items[3].Get();
      EXPECT_NEAR(view3->anchored_position().x, width / 2 + 40 * s + width + 26 * s, 0.01f);
      EXPECT_NEAR(view3->anchored_position().y, -(tab->height / 2 + tab->height + 26 * t), 0.01f);
    }
  }
}

// Two taps on the selected My Painting button within 0.8 s: the page the pager shows goes back to its top, through
// the tab-panel contract; taps further apart do not.
TEST_F(MyPaintingTest, ADoubleTapOnItsButtonTakesTheShownPageToTheTop) {
  std::vector<Record> records;
  for (int i = 0; i < 40; ++i) records.push_back({"f" + std::to_string(i), 1, true});
  Save(records);
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  LV_AttachSRTool* grid = tab->Grid(1);
  engine::RectTransform* content = grid->sr->content.Get();
  const std::string button = "GameMainWindow/Root/BottomMenu/MenuItem3/ClickBtn";
  struct Case {
    int framesBetween;
    bool toTop;
  };
  for (const Case& c : {Case{60, false}, Case{20, true}}) {
    SCOPED_TRACE(testing::Message() << c.framesBetween << " frames apart");
    content->set_anchored_position({0, 2500});
    ASSERT_TRUE(driver->WaitFrames(2));
    ASSERT_TRUE(driver->Tap(button, 0));
    ASSERT_TRUE(driver->WaitFrames(c.framesBetween));
    ASSERT_TRUE(driver->Tap(button, 0));
    ASSERT_TRUE(driver->WaitFrames(2));
    if (c.toTop) EXPECT_NEAR(grid->Offset(), 0.f, 1.f);
    else EXPECT_GT(grid->Offset(), 2000.f);
    ExpectBound(tab, 1);
    ASSERT_TRUE(driver->WaitFrames(60));  // the next pair starts afresh
  }
}

}  // namespace
