#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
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
#include "picture_room/RoomManager.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/shared/LV_GalleryImgItemOnlyShow.h"
#include "ui/UIManager.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_DragCallBackSR.h"
#include "ui/shared/GalleryLongController.h"
#include "ui/shared/LV_GalleryLongImgItem.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

struct Record {
  std::string id;
  float progress;
  bool finished;
  bool hung = false;
};

// The package's long pictures, each as (first half, second half) by the catalogue's own marks.
struct LongPair {
  std::string first, second;
};
std::vector<LongPair> PackagedLongPairs() {
  std::vector<LongPair> pairs;
  for (const char* id : {"long_garden_a", "long_garden_b", "long_petals_a", "long_petals_b"}) {
    const PictureData* half = DataHelper::GetPicData(id);
    if (!half || !half->isLongItemTag || !half->isFirstLongItemTag) continue;
    const PictureData* partner = DataHelper::GetLongPicData(half->c_all_order - 1);
    if (partner) pairs.push_back({half->nameID, partner->nameID});
  }
  return pairs;
}

// Catalogue pictures that are no long-picture halves, for the ordinary cells around the rows.
std::vector<std::string> OrdinaryIds(size_t count) {
  std::vector<std::string> ids;
  const auto* all = DataHelper::GetPicDatas("All");
  if (!all) return ids;
  for (const auto& p : *all)
    if (!p->isLongItemTag && ids.size() < count) ids.push_back(p->nameID);
  return ids;
}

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
  // Catalogue pictures under short names (a record whose picture the catalogue lacks is logged as an error).
  const std::vector<std::string> names = {"u30", "tieA", "u80", "tieB", "u55", "hungF", "f1", "hungG", "f2"};
  const std::vector<std::string> catalogue = OrdinaryIds(names.size());
  ASSERT_EQ(catalogue.size(), names.size());
  std::map<std::string, std::string> pic;
  for (size_t i = 0; i < names.size(); ++i) pic[names[i]] = catalogue[i];
  auto picsOf = [&](const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& n : list) out.push_back(pic[n]);
    return out;
  };
  Save({{pic["u30"], 0.3f, false},
        {pic["tieA"], 0.5f, false},
        {pic["u80"], 0.8f, false},
        {pic["tieB"], 0.5f, false},
        {pic["u55"], 0.55f, false},
        {pic["hungF"], 1, true, true},
        {pic["f1"], 1, true},
        {pic["hungG"], 1, true, true},
        {pic["f2"], 1, true}});
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  const std::vector<std::string> unfinished = picsOf({"u80", "u55", "tieA", "tieB", "u30"});
  const std::vector<std::string> finished = picsOf({"f1", "f2", "hungF", "hungG"});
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

// The room button: without a finished picture the tip window opens and the room is not entered; with one, the room
// manager starts the entry.
TEST_F(MyPaintingTest, TheRoomButtonAsksForTheTipOrTheRoom) {
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/TopBar/RoomBtn"));
  EXPECT_TRUE(driver->WaitShown("Panel_EnterGalleryTip"));
  RoomManager* room = RoomManager::InstanceNotAutoCreate();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->phase(), RoomManager::Phase::Outside);
  ASSERT_TRUE(driver->WaitFrames(30));  // the tip pops in before its buttons answer
  ASSERT_TRUE(driver->Tap("Panel_EnterGalleryTip/windowRect/OkBtn"));
  EXPECT_TRUE(driver->WaitHidden("Panel_EnterGalleryTip"));
  Save({{"f1", 1, true}});
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/TopBar/RoomBtn"));
  EXPECT_NE(room->phase(), RoomManager::Phase::Outside);
  EXPECT_TRUE(room->isInGalleryRoom);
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

// ---- Long pictures ----

class MyPaintingLongRowTest : public MyPaintingTest {
 protected:
  void SetUp() override {
    MyPaintingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    pairs = PackagedLongPairs();
    ASSERT_EQ(pairs.size(), 2u) << "the package has two long pictures";
  }

  // The one long row of a page: placed for the first line, over the two halves the list starts with, in the
  // form their state asks for (both finished: the joined view; otherwise the two halves as cells over the
  // background), and the two cells of that line hidden.
  static void ExpectOneLongRowOnTop(DrawedWindow* tab, int page, const LongPair& pair, bool joined) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    const auto& list = tab->PageInfos(page);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0]->picNameID.value_or(""), pair.first);
    EXPECT_EQ(list[1]->picNameID.value_or(""), pair.second);
    const auto& used = tab->m_longPicController->UsedItems(page);
    ASSERT_EQ(used.size(), 1u) << "one long picture, one row";
    LV_GalleryLongImgItem* row = used[0].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->sceneObject()->ActiveSelf());
    EXPECT_EQ(row->belongItemId, 0);
    auto* left = dynamic_cast<DrawedItem*>(row->leftDrawedItem.Get());
    auto* right = dynamic_cast<DrawedItem*>(row->rightDrawedItem.Get());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(row->finishedItem->sceneObject()->ActiveSelf(), joined);
    EXPECT_EQ(row->BG->ActiveSelf(), !joined);
    if (joined) {
      EXPECT_EQ(row->finishedItem->leftPicNameID(), pair.first);
      EXPECT_EQ(row->finishedItem->rightPicNameID(), pair.second);
      // The joined view's halves are display-only picture cells showing the pair.
      auto* shownLeft = dynamic_cast<LV_GalleryImgItemOnlyShow*>(row->finishedItem->leftItem.Get());
      auto* shownRight = dynamic_cast<LV_GalleryImgItemOnlyShow*>(row->finishedItem->rightItem.Get());
      ASSERT_NE(shownLeft, nullptr);
      ASSERT_NE(shownRight, nullptr);
      EXPECT_EQ(shownLeft->nameID, pair.first);
      EXPECT_EQ(shownRight->nameID, pair.second);
      EXPECT_FALSE(left->sceneObject()->ActiveSelf());
      EXPECT_FALSE(right->sceneObject()->ActiveSelf());
    } else {
      EXPECT_TRUE(left->sceneObject()->ActiveSelf());
      EXPECT_TRUE(right->sceneObject()->ActiveSelf());
      EXPECT_EQ(left->picNameID, pair.first);
      EXPECT_EQ(right->picNameID, pair.second);
    }
    // The row stands on the line of the two views that hold data 0 and 1, which are hidden under it.
    LV_AttachSRTool* grid = tab->Grid(page);
    const auto& cells = tab->paintedItems[static_cast<size_t>(page)];
    auto* rowRt = row->sceneObject()->GetComponent<engine::RectTransform>();
    for (size_t k = 0; k < cells.size(); ++k) {
      const int d = grid->itemsId()[k];
      if (d != 0 && d != 1) continue;
      EXPECT_FALSE(cells[k]->sceneObject()->ActiveSelf()) << "view " << k << " under the row";
      EXPECT_NEAR(rowRt->anchored_position().y, grid->items[k]->anchored_position().y, 0.01f);
    }
    EXPECT_NEAR(rowRt->anchored_position().x, 0.f, 0.01f);
  }

  // Every view past the pair shows its record, or is hidden past the end.
  static void ExpectOrdinaryViewsBound(DrawedWindow* tab, int page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    LV_AttachSRTool* grid = tab->Grid(page);
    const auto& list = tab->PageInfos(page);
    const auto& cells = tab->paintedItems[static_cast<size_t>(page)];
    for (size_t k = 0; k < cells.size(); ++k) {
      const int d = grid->itemsId()[k];
      if (d == 0 || d == 1) continue;
      if (d >= 0 && d < static_cast<int>(list.size())) {
        EXPECT_TRUE(cells[k]->sceneObject()->ActiveSelf()) << "view " << k;
        EXPECT_EQ(cells[k]->picNameID, list[static_cast<size_t>(d)]->picNameID.value_or("")) << "view " << k;
      } else {
        EXPECT_FALSE(cells[k]->sceneObject()->ActiveSelf()) << "view " << k << " past the end";
      }
    }
  }

  std::vector<LongPair> pairs;
};

// One long picture in progress (its first half started, its second finished) and one finished: each page starts
// with one row bound to both halves, at every show and after the grids scrolled the row away and back.
TEST_F(MyPaintingLongRowTest, ALongPictureIsOneRowOnEachPageAfterShowsAndScrolls) {
  const LongPair& inProgress = pairs[0];
  const LongPair& finished = pairs[1];
  const std::vector<std::string> ordinary = OrdinaryIds(40);
  ASSERT_EQ(ordinary.size(), 40u);
  std::vector<Record> records;
  for (size_t i = 0; i < 20; ++i) records.push_back({ordinary[i], 0.9f - 0.01f * static_cast<float>(i), false});
  records.push_back({inProgress.first, 0.4f, false});
  records.push_back({inProgress.second, 1, true});
  for (size_t i = 20; i < 40; ++i) records.push_back({ordinary[i], 1, true});
  records.push_back({finished.second, 1, true});
  records.push_back({finished.first, 1, true});
  Save(records);
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(testing::Message() << "show " << show);
    EXPECT_EQ(tab->myUnFinishedPictureInfos.size(), 22u);
    EXPECT_EQ(tab->myFinishedPictureInfos.size(), 22u) << "the half whose partner is in progress left the page";
    ExpectOneLongRowOnTop(tab, 0, inProgress, false);
    ExpectOneLongRowOnTop(tab, 1, finished, true);
    ExpectOrdinaryViewsBound(tab, 0);
    ExpectOrdinaryViewsBound(tab, 1);
    tab->OnBeforeShow();
    ASSERT_TRUE(driver->WaitFrames(40));
  }
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(testing::Message() << "scrolled page " << page);
    if (page == 0) {
      ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/CatalogBar/Tab0"));
      ASSERT_TRUE(driver->WaitFrames(40));
    }
    engine::RectTransform* content = tab->Grid(page)->sr->content.Get();
    content->set_anchored_position({0, 4000});
    ASSERT_TRUE(driver->WaitFrames(2));
    EXPECT_TRUE(tab->m_longPicController->UsedItems(page).empty()) << "the row's line went out and took it back";
    ExpectOrdinaryViewsBound(tab, page);
    // Back to the top a little at a time, as a drag goes.
    for (float y = 4000; y > 0; y -= 250) {
      content->set_anchored_position({0, y});
      ASSERT_TRUE(driver->WaitFrames(1));
    }
    content->set_anchored_position({0, 0});
    ASSERT_TRUE(driver->WaitFrames(2));
    ExpectOneLongRowOnTop(tab, page, page == 0 ? inProgress : finished, page == 1);
    ExpectOrdinaryViewsBound(tab, page);
  }
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// A half that its partner does not follow keeps an ordinary cell: no row is placed, and no cell is hidden for it.
TEST_F(MyPaintingLongRowTest, AHalfWithoutItsPartnerNextToItIsAnOrdinaryCell) {
  const LongPair& pair = pairs[0];
  const std::vector<std::string> ordinary = OrdinaryIds(3);
  ASSERT_EQ(ordinary.size(), 3u);
  Save({{ordinary[0], 1, true}, {ordinary[1], 1, true}, {ordinary[2], 1, true}});
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  auto record = [](const std::string& id) {
    auto info = std::make_shared<MyPictureInfo>();
    info->picNameID = id;
    info->paintProgress = 1;
    info->isFinished = true;
    return info;
  };
  struct Case {
    const char* what;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"first half, then another picture", {pair.first, ordinary[0], pair.second}},
      {"second half before the first", {pair.second, pair.first, ordinary[0]}},
      {"first half last", {ordinary[0], ordinary[1], pair.first}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawedWindow::Infos list;
    for (const auto& id : c.ids) list.push_back(record(id));
    tab->myFinishedPictureInfos = list;
    tab->SetToTop();
    EXPECT_TRUE(tab->m_longPicController->UsedItems(1).empty());
    ExpectBound(tab, 1);
  }
}

// A long row on each page, drawn through the app for the eye (./screenshots/home/).
TEST_F(MyPaintingLongRowTest, LongRowsAreDrawn) {
  const std::vector<std::string> ordinary = OrdinaryIds(4);
  ASSERT_EQ(ordinary.size(), 4u);
  Save({{ordinary[0], 0.6f, false},
        {pairs[0].first, 0.45f, false},
        {ordinary[1], 0.3f, false},
        {pairs[1].first, 1, true},
        {ordinary[2], 1, true},
        {pairs[1].second, 1, true},
        {ordinary[3], 1, true}});
  DrawedWindow* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(driver->WaitFrames(30));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/MyPainting_long_finished.png"));
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/CatalogBar/Tab0"));
  ASSERT_TRUE(driver->WaitFrames(40));
  const auto& used = tab->m_longPicController->UsedItems(0);
  ASSERT_EQ(used.size(), 1u);
  auto* left = dynamic_cast<DrawedItem*>(used[0]->leftDrawedItem.Get());
  ASSERT_NE(left, nullptr);
  ASSERT_TRUE(run->PumpUntil([&] { return left->pic->texture() != nullptr; }, 600)) << "the half's thumbnail came";
  ASSERT_TRUE(driver->WaitFrames(5));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/MyPainting_long_in_progress.png"));
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

}  // namespace
