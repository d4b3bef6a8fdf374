/*
 * Seeds a player save with pictures, opens the Mine page, runs frames and compares the page's own
 * fields and cell positions with worked-out values. The page keeps its built rows in
 * _dictToShowingItem under keys counted from 1, with one cell per column, and puts rows it has
 * given up in tempItemList. Records go into the save before Open, because the list is taken during
 * set-up; a record added later shows once the event for tab 2 is raised. Scrolling works by moving
 * the content, and deletion and tab changes by raised events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "framework/SpTools.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIActionArgs.h"
#include "home/mine/Panel_mine.h"
#include "engine/render/render_target.h"
#include "home_pages_support.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace {

using home_pages_test::HomePagesTest;

class PanelMineTest : public HomePagesTest {
 protected:
  // n records of catalogue pictures: every third finished, the others part-painted at 42 %.
  void AddWorks(size_t n, size_t from = 0) {
    // A failed ASSERT in this helper returns from the helper alone, so the test itself carries on
    // with whatever was added.
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    ASSERT_NE(player, nullptr);
    // Starting at `from` lets a second call continue the sequence instead of repeating it:
    // AddWorks(4, 3) adds records 3 to 6, of which 3 and 6 are finished. Indices past the end of
    // the catalogue wrap round to its start.
    for (size_t i = from; i < from + n; ++i) {
      const PictureData* p = catalogue[i % catalogue.size()];
      player->GetSaveData()->AddPic(std::make_shared<MyPictureInfo>(
          MyPictureInfo{p->nameID, p->className, i % 3 == 0 ? 1.f : 0.42f, i % 3 == 0, 0, false, "1700000000", 0}));
    }
  }
  Panel_mine* Open() {
    Panel_mine* page = Page<Panel_mine>("UI/Mine/Panel_mine");
    Frames(2);  // its set-up runs at its first frame
    return page;
  }
  static std::vector<int> Keys(const Panel_mine& page) {
    std::vector<int> keys;
    for (const auto& [k, row] : page._dictToShowingItem) keys.push_back(k);
    return keys;
  }
  // Gives nullptr for a row that is not built or a column past the row's end, so a caller has to
  // be sure of the key before it reads through the result. A negative column is not checked for.
  static MinePrafabs* Cell(const Panel_mine& page, int key, int column) {
    auto it = page._dictToShowingItem.find(key);
    if (it == page._dictToShowingItem.end() || column >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<size_t>(column)].Get();
  }
  static engine::Vector2 Pos(const MinePrafabs* cell) {
    return cell->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position();
  }
  // Changes y alone and keeps x. A larger y moves further down the list, and the frames let the
  // page react before anything is checked.
  void ScrollTo(Panel_mine& page, float y) {
    page._content->set_anchored_position({page._content->anchored_position().x, y});
    Frames(2);
  }
};

TEST_F(PanelMineTest, FivePicturesOnANarrowScreenFillThreeRowsOfTwo) {
  AddWorks(5);
  Panel_mine* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->_columnMax, 2);
  EXPECT_EQ(page->_itemAllRowCount, 3);
  // Six rows are built although three hold pictures; the surplus rows stay hidden, as the check of
  // row 4 below shows.
  EXPECT_EQ(Keys(*page), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Two columns take 150 off the 1080 width, so a cell is 465 wide. The row pitch is then 65 + 465
  // + 50 = 580, and the content is 200 + 272 + 3 * 580 = 2212 high.
  const float c = (1080 - 150) / 2.f;
  EXPECT_FLOAT_EQ(page->_itemSize.y, 65 + c + 50);
  EXPECT_FLOAT_EQ(page->_content->size_delta().y, 200 + 272 + 3 * (65 + c + 50));
  // Two columns centred in real arithmetic: half a pitch either side.
  EXPECT_FLOAT_EQ(Pos(Cell(*page, 1, 0)).x, -(c + 50) / 2);
  EXPECT_FLOAT_EQ(Pos(Cell(*page, 1, 1)).x, (c + 50) / 2);
  // Row key k sits at -k * pitch - 80, so row 2 is at -1240.
  EXPECT_FLOAT_EQ(Pos(Cell(*page, 2, 0)).y, -2 * page->_itemSize.y - 80);
  EXPECT_TRUE(Shown(Cell(*page, 3, 0)));
  EXPECT_FALSE(Shown(Cell(*page, 3, 1))) << "the sixth slot has no picture";
  EXPECT_FALSE(Shown(Cell(*page, 4, 0)));
  EXPECT_FALSE(page->m_emptyImage->ActiveSelf());
  // Record 0 is finished: its thumbnail is 7 larger each way and it shows no percent; record 1 shows 42.0%.
  MinePrafabs* finished = Cell(*page, 1, 0);
  MinePrafabs* painting = Cell(*page, 1, 1);
  ASSERT_TRUE(finished->isFinish);
  EXPECT_FALSE(painting->isFinish);
  const engine::Vector2 big = finished->_rawImage->sceneObject()->GetComponent<engine::RectTransform>()->size_delta();
  const engine::Vector2 small = painting->_rawImage->sceneObject()->GetComponent<engine::RectTransform>()->size_delta();
  EXPECT_FLOAT_EQ(big.x - small.x, 7);
  EXPECT_FLOAT_EQ(big.y - small.y, 7);
  EXPECT_FALSE(Shown(finished->_progressImg.Get()));
  EXPECT_TRUE(Shown(finished->_finishImg.Get()));
  EXPECT_EQ(painting->progressText->text(), "42.0%");
  EXPECT_EQ(painting->likeCount->text(), "0");
  ASSERT_NE(painting->likeImg->sprite(), nullptr);
  EXPECT_EQ(painting->likeImg->sprite()->name.rfind("未点赞", 0), 0u) << painting->likeImg->sprite()->name;
  EXPECT_EQ(painting->_index, catalogue[1]->nameID);
  // The screenshot waits until both thumbnails have dropped their loading marks, otherwise it
  // could catch them half loaded.
  ASSERT_TRUE(Settle([&] { return !Shown(painting->loadingImg.Get()) && !Shown(finished->loadingImg.Get()); }));
  Frames(2);
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/Panel_mine.png"));
}

TEST_F(PanelMineTest, AnEmptyListShowsTheEmptyMarkAndNoCell) {
  Panel_mine* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->m_emptyImage->ActiveSelf());
  for (const auto& [k, row] : page->_dictToShowingItem)
    for (const auto& cell : row) EXPECT_FALSE(Shown(cell.Get())) << "row " << k;
}

TEST_F(PanelMineTest, RowsAreRecycledOnAScriptedScroll) {
  AddWorks(40);  // 20 rows
  Panel_mine* page = Open();
  ASSERT_NE(page, nullptr);
  const float pitch = page->_itemSize.y;
  // The cell's address is kept so that a later comparison can tell a reused cell from a newly
  // created one.
  MinePrafabs* firstRowCell = Cell(*page, 1, 0);
  ScrollTo(*page, pitch);
  EXPECT_EQ(page->lastIndex, 0) << "key 0 stops the building";
  EXPECT_EQ(Keys(*page), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ScrollTo(*page, 2 * pitch);
  EXPECT_EQ(page->lastIndex, 2);
  EXPECT_EQ(Keys(*page), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // At three pitches row 1 is given up and row 7 is built. With two columns its first record is (7
  // - 1) * 2 = 12, so its cells show records 12 and 13.
  ScrollTo(*page, 3 * pitch);
  EXPECT_EQ(page->lastIndex, 3);
  EXPECT_EQ(Keys(*page), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Cell(*page, 7, 0), firstRowCell) << "row 7 took the cells row 1 gave up";
  EXPECT_EQ(Cell(*page, 7, 0)->currentIndex, 12);
  EXPECT_EQ(Cell(*page, 7, 1)->_index, catalogue[13]->nameID);
  EXPECT_FLOAT_EQ(Pos(Cell(*page, 7, 0)).y, -7 * pitch - 80);
  // Row 7 used up the released row at once, so no spare is left over.
  EXPECT_TRUE(page->tempItemList.empty());
  // Back to the top in one move: rows 6 and 7 go to the spares, row 1 is built again, key 0 stops the building.
  ScrollTo(*page, 0);
  EXPECT_EQ(Keys(*page), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(page->lastIndex, 3);
  EXPECT_EQ(page->tempItemList.size(), 2u);
}

TEST_F(PanelMineTest, ADeletionRenumbersTheBuiltRowsInAscendingOrder) {
  AddWorks(40);
  Panel_mine* page = Open();
  ASSERT_NE(page, nullptr);
  const float pitch = page->_itemSize.y;
  // Scrolling first leaves keys 2 to 7 built. Starting from 1 to 6 the renumbering would change
  // nothing and the test would prove little.
  ScrollTo(*page, 2 * pitch);
  ScrollTo(*page, 3 * pitch);
  ASSERT_EQ(Keys(*page), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  MinePrafabs* wasRow2 = Cell(*page, 2, 0);
  // The event carries just a name, so the record is taken out of the save first and the recount
  // finds 39 records.
  LoadedPlayerSave()->GetSaveData()->RemovePic(catalogue[0]->nameID);
  RaiseEvent(UIAction::onClickDeleteMyPaint, [&](ClickDeleteMyPaintArgs& a) { a.picName = catalogue[0]->nameID; });
  EXPECT_EQ(Keys(*page), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Cell(*page, 1, 0), wasRow2) << "the lowest key becomes row 1";
  // The map runs in ascending key order and each row from left to right, so the record indices
  // must come out as 0 to 11 without a gap.
  int expected = 0;
  for (const auto& [k, row] : page->_dictToShowingItem)
    for (const auto& cell : row) {
      EXPECT_EQ(cell->currentIndex, expected++);
      EXPECT_TRUE(Shown(cell.Get()));
      EXPECT_FLOAT_EQ(Pos(cell.Get()).y, -k * pitch - 80);
    }
  // 39 records in two columns still need 20 rows, the last one half full.
  EXPECT_EQ(page->_itemAllRowCount, 20);
  EXPECT_EQ(Cell(*page, 1, 0)->_index, catalogue[1]->nameID) << "the list starts at the next record";
  EXPECT_FLOAT_EQ(page->_itemSize.y, pitch) << "a recount keeps the row pitch";
}

TEST_F(PanelMineTest, TheMineTabReloadsTheList) {
  AddWorks(3);
  Panel_mine* page = Open();
  ASSERT_NE(page, nullptr);
  // Three records fill row 1 and the first cell of row 2, so this cell is the slot for a fourth
  // record.
  ASSERT_FALSE(Shown(Cell(*page, 2, 1)));
  AddWorks(4, 3);
  RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) { a.munueIndex = 1; });
  EXPECT_FALSE(Shown(Cell(*page, 2, 1))) << "another tab leaves it";
  RaiseEvent(UIAction::onClickBottomMenue, [](ClickBottomMenueArgs& a) { a.munueIndex = 2; });
  EXPECT_TRUE(Shown(Cell(*page, 2, 1)));
  // Three old and four new records make seven, which need four rows of two.
  EXPECT_EQ(page->_itemAllRowCount, 4);
}

TEST_F(PanelMineTest, AWideScreenHasThreeCentredColumns) {
  // The size is set before the page opens, since the column count is checked right after its
  // set-up.
  engine::ScreenTarget::SetSize(1440, 1920);  // a tablet: the canvas keeps its width and is 1440 high
  Frames(2);
  AddWorks(4);
  Panel_mine* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->_columnMax, 3);
  // Three columns take 200 off the width, leaving cells about 293.33 wide and outer columns about
  // 343.33 from the centre. The thirds are not exact in floating point, hence the tolerance.
  const float c = (1080 - 200) / 3.f;
  EXPECT_NEAR(Pos(Cell(*page, 1, 0)).x, -(c + 50), 0.01f);
  EXPECT_NEAR(Pos(Cell(*page, 1, 1)).x, 0, 0.01f);
  EXPECT_NEAR(Pos(Cell(*page, 1, 2)).x, c + 50, 0.01f);
  EXPECT_EQ(page->_itemAllRowCount, 2);
  EXPECT_TRUE(Shown(Cell(*page, 2, 0)));
  EXPECT_FALSE(Shown(Cell(*page, 2, 1)));
}

TEST_F(PanelMineTest, TheChristmasThemeTintsTheBackground) {
  // activityClass is static and outlives the test, so the old value is put back straight after
  // Open, ahead of the first assertion that could leave the test early.
  const auto saved = UIAction::activityClass;
  UIAction::activityClass = std::make_shared<ActivityClass>();
  UIAction::activityClass->activityName = ActivityName::christmas1;
  Panel_mine* page = Open();
  UIAction::activityClass = saved;
  ASSERT_NE(page, nullptr);
  const engine::Color c = page->mineBg->color();
  EXPECT_NEAR(c.r, 0.9254902f, 1e-6f);
  EXPECT_NEAR(c.g, 0.8784314f, 1e-6f);
  EXPECT_NEAR(c.b, 0.9098039f, 1e-6f);
}

}  // namespace
