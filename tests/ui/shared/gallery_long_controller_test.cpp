/*
 * Tests how the gallery turns the player's records into pages on which the two halves of a long
 * picture stand together, and how it places the row views that show them. Partners are looked up
 * in a small built-in catalogue and the finished state in the loaded save, so the fixture fills
 * the first and each test the second. Pairing takes two passes, the unfinished page before the
 * finished one. Row views come from a pool kept per grid, and a tapped row reports through one of
 * two signals, depending on its type.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/content_startup.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIBridge.h"
#include "support/test_world.h"
#include "ui/shared/GalleryLongController.h"
#include "ui/shared/IGameMainPanel.h"

namespace {

using Record = GalleryLongController::Record;

// A catalogue of two long pictures (A and B: first half order 11 and 21, second 10 and 20), a first half C whose
// partner (order 30) is not in the catalogue, and plain pictures N and M.
class GalleryLongControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Builds one catalogue entry as JSON; tag 1 marks a first half, 2 a second half, and 0 leaves
    // the field out. `pic("N", 5, 0)` gives {"c_name": "N", "c_class": "Patterns", "c_all_order":
    // 5}. The second half's order is one below the first's, as with A1 at 11 and A2 at 10.
    auto pic = [](const char* id, int order, int tag) {
      return std::string(R"({"c_name": ")") + id + R"(", "c_class": "Patterns", "c_all_order": )" +
             std::to_string(order) + (tag ? R"(, "c_longpic_tag": )" + std::to_string(tag) : "") + "}";
    };
    content_startup::LoadBuiltIn(world_, R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [)" + pic("A1", 11, 1) +
                                             ", " + pic("A2", 10, 2) + ", " + pic("B1", 21, 1) + ", " +
                                             pic("B2", 20, 2) + ", " + pic("C1", 31, 1) + ", " + pic("N", 5, 0) + ", " +
                                             pic("M", 3, 0) + "]}");
    ASSERT_NE(LoadedPlayerSave(), nullptr);
  }
  // The player's record of a picture, kept in the save so the catalogue's finished test sees it.
  Record Played(const std::string& id, bool finished) {
    auto r = std::make_shared<MyPictureInfo>();
    r->picNameID = id;
    r->isFinished = finished;
    r->paintProgress = finished ? 1.f : 0.5f;
    LoadedPlayerSave()->GetSaveData()->AddPic(r);
    return r;
  }
  // Joins the ids with spaces so that a whole page compares as one string, such as "A1 A2 N". An
  // empty list gives "", and a record without an id shows as "?".
  static std::string Ids(const std::vector<Record>& list) {
    std::string out;
    for (const Record& r : list) out += (out.empty() ? "" : " ") + r->picNameID.value_or("?");
    return out;
  }
  testing_support::TestWorld world_;
};

// Each case lists the player's pictures ('+' finished, '-' unfinished) in display order, unfinished then finished,
// and the two pages after both pairings.
TEST_F(GalleryLongControllerTest, PairsComeFirstInTheOrderTheirFirstMetHalfWasMet) {
  // A pair goes to the finished page only when both halves are finished; otherwise both halves go
  // to the unfinished page, even if one is finished. Pairs stand before the other pictures, first
  // half first. With A2 B1 A1 B2, picture A is met first through A2, so the page reads A1 A2 B1 B2
  // and then N. A half without a partner in the catalogue is treated like a plain picture and
  // keeps its place.
  struct Case {
    const char* what;
    std::vector<std::string> unfinished, finished;
    const char* unfinishedPage;
    const char* finishedPage;
  } cases[] = {
      {"halves met as A2 B1 A1 B2", {"-N", "-A2", "-B1", "-A1", "-B2"}, {}, "A1 A2 B1 B2 N", ""},
      {"a finished first half whose second half was never opened", {"-N"}, {"+A1"}, "A1 A2 N", ""},
      {"both halves finished", {"-N"}, {"+M", "+A2", "+A1"}, "N", "A1 A2 M"},
      {"one pair finished, one half-finished", {"-B2"}, {"+A2", "+B1", "+A1", "+M"}, "B1 B2", "A1 A2 M"},
      {"a half whose partner the catalogue lacks", {"-N"}, {"+C1", "+M"}, "N", "C1 M"},
      {"an unfinished lonely half keeps its place", {"-N", "-C1", "-M"}, {}, "N C1 M", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The save is shared by the cases, so a finished half left over from one would change the
    // pairing in the next.
    for (const char* id : {"A1", "A2", "B1", "B2", "C1", "N", "M"}) LoadedPlayerSave()->GetSaveData()->RemovePic(id);
    std::vector<Record> unfinished, finished;
    // The first character is the finished flag and the rest the id: "-A2" is an unfinished A2.
    for (const std::string& s : c.unfinished) unfinished.push_back(Played(s.substr(1), s[0] == '+'));
    for (const std::string& s : c.finished) finished.push_back(Played(s.substr(1), s[0] == '+'));
    GalleryLongController controller;
    // This pass has to run first. It reads the finished list for halves whose partner is
    // unfinished, and the second pass then drops those halves from that list. In the fourth case
    // B1 joins B2 here and is gone from the finished page after the next call, which leaves A1 A2
    // M.
    controller.ProcessLongPicUnFinishedPictureInfo(unfinished, finished);
    controller.ProcessLongPicFinishedPictureInfo(finished);
    EXPECT_EQ(Ids(unfinished), c.unfinishedPage);
    EXPECT_EQ(Ids(finished), c.finishedPage);
  }
}

// The partner the player never opened comes as a new record of the half's class, unfinished with no progress.
TEST_F(GalleryLongControllerTest, ANeverOpenedPartnerIsANewRecordWithoutProgress) {
  std::vector<Record> unfinished;
  // Only B1 has a record in the save; B2 is known from the catalogue alone.
  std::vector<Record> finished{Played("B1", true)};
  GalleryLongController controller;
  controller.ProcessLongPicUnFinishedPictureInfo(unfinished, finished);
  // The finished half moves the pair to the unfinished page, although the player has no unfinished
  // picture at all.
  ASSERT_EQ(unfinished.size(), 2u);
  EXPECT_EQ(unfinished[0], finished[0]) << "the same record, not a copy";
  const Record& made = unfinished[1];
  EXPECT_EQ(made->picNameID.value_or(""), "B2");
  EXPECT_EQ(made->picClassName.value_or(""), "Patterns");
  EXPECT_FALSE(made->isFinished);
  EXPECT_EQ(made->paintProgress, 0.f);
  EXPECT_EQ(made->specialEventType, 0);
  // The new record gets a timestamp too; only its presence is checked, not its value.
  EXPECT_FALSE(made->timestamp.value_or("").empty());
}

TEST_F(GalleryLongControllerTest, AFinishedRecordMissingFromTheCatalogueIsLoggedAndStays) {
  world_.ExpectLog(engine::LogType::Error, "ProcessLongPicFinishedPictureInfo can not find ghost");
  // The ghost has a record in the save but no catalogue entry to find a partner by. It must not
  // stop the pass: A1 and A2 behind it still pair up and move ahead of it.
  std::vector<Record> finished{Played("ghost", true), Played("A1", true), Played("A2", true)};
  GalleryLongController controller;
  controller.ProcessLongPicFinishedPictureInfo(finished);
  EXPECT_EQ(Ids(finished), "A1 A2 ghost");
  EXPECT_EQ(world_.CountLogs(engine::LogType::Error, "ProcessLongPicFinishedPictureInfo can not find ghost"), 1);
}

// A long-row template under a parent: the row, its background and its joined view.
struct RowTemplate {
  engine::SceneObject* parent;
  LV_GalleryLongImgItem* row;
  // Builds the parts these tests need from a row and sets its handles by hand. Each template has a
  // parent of its own, so a test can tell from a view's parent which grid it belongs to.
  explicit RowTemplate(const std::string& name) {
    parent = engine::SceneObject::Create(name);
    parent->AddComponent<engine::RectTransform>();
    engine::SceneObject* o = engine::SceneObject::Create("LongRow", parent->transform());
    auto* rect = o->AddComponent<engine::RectTransform>();
    row = o->AddComponent<LV_GalleryLongImgItem>();
    row->rect = engine::Handle<engine::RectTransform>(rect);
    engine::SceneObject* bg = engine::SceneObject::Create("BG", o->transform());
    bg->AddComponent<engine::RectTransform>();
    row->BG = engine::Handle<engine::SceneObject>(bg);
    engine::SceneObject* joined = engine::SceneObject::Create("Finished", o->transform());
    joined->AddComponent<engine::RectTransform>();
    row->finishedItem =
        engine::Handle<LV_GalleryLongImgItemFinished>(joined->AddComponent<LV_GalleryLongImgItemFinished>());
  }
  engine::RectTransform* rect() const { return row->rect.Get(); }
};

// Follows one grid's pool through its life: 10 free views after registration, 11 in use at once,
// one returned by index, then the rest returned together. The other grid is there to show that
// pools do not mix.
TEST_F(GalleryLongControllerTest, ThePoolGrowsByFiveAndReturnsViewsInactiveAndFree) {
  RowTemplate grid1("Grid1"), grid0("Grid0");
  GalleryLongController controller;
  // Grid 1 registers first: each grid keeps its own template whatever the order.
  controller.CachedLongGalleryItem(1, grid1.rect());
  controller.CachedLongGalleryItem(0, grid0.rect());
  // Registering a template switches it off, so the pattern itself does not show up in the grid.
  EXPECT_FALSE(grid0.row->sceneObject()->ActiveSelf());
  ASSERT_EQ(controller.FreeItems(0).size(), 10u);
  ASSERT_EQ(controller.FreeItems(1).size(), 10u);
  for (const auto& v : controller.FreeItems(1)) EXPECT_EQ(v->transform()->parent(), grid1.parent->transform());
  std::vector<SinglePictureInfo> pics;
  // 22 records, A1 and A2 in turn, make eleven pairs that start at the even indices 0 to 20.
  for (int i = 0; i < 22; ++i)
    pics.emplace_back(i % 2 ? "A2" : "A1", "Patterns", 0, i, PicUnlockType::None, false, false, true, i % 2 == 0,
                      false);
  engine::SceneObject* cellObj = engine::SceneObject::Create("Cell", grid0.parent->transform());
  auto* cell = cellObj->AddComponent<engine::RectTransform>();
  // Both coordinates are non-zero so that the checks below can tell them apart: the row takes y
  // from the cell but not x.
  cell->set_anchored_position({260, -700});
  // Eleven rows at once: the eleventh finds the pool empty and five more views are made.
  std::vector<LV_GalleryLongImgItem*> shown;
  for (int i = 0; i < 11; ++i) {
    // The third argument is the index of the pair's first half, and the view keeps it in
    // `belongItemId` so that it can be found again when the cell scrolls away.
    shown.push_back(controller.MakeLongImgItemReplace(pics, 0, i * 2, cell));
    ASSERT_NE(shown.back(), nullptr) << i;
    EXPECT_EQ(shown.back()->belongItemId, i * 2);
  }
  EXPECT_EQ(controller.UsedItems(0).size(), 11u);
  // 10 views at the start and 5 added make 15; with 11 in use, 4 are left.
  EXPECT_EQ(controller.FreeItems(0).size(), 4u);
  // The partner of index 21 would be index 22, one past the end of the 22 records.
  EXPECT_EQ(controller.MakeLongImgItemReplace(pics, 0, 21, cell), nullptr) << "a last record has no partner";
  EXPECT_TRUE(shown[0]->sceneObject()->ActiveSelf());
  EXPECT_EQ(shown[0]->belongItemId, 0);
  EXPECT_EQ(shown[0]->transform()->parent(), grid0.parent->transform());
  const engine::Vector2 at = shown[0]->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position();
  EXPECT_EQ(at.x, 0.f) << "a gallery row spans the line";
  EXPECT_EQ(at.y, -700.f);
  // A data index no row covers changes nothing; the one that does frees exactly its row.
  const size_t used = controller.UsedItems(0).size();
  // A row is known by the index of its first half only. 7 is the second half of the row at 6, so
  // it matches nothing.
  controller.CheckNeedCycleLongImgItem(0, 7);
  EXPECT_EQ(controller.UsedItems(0).size(), used);
  controller.CheckNeedCycleLongImgItem(0, 0);
  EXPECT_EQ(controller.UsedItems(0).size(), used - 1);
  EXPECT_FALSE(shown[0]->sceneObject()->ActiveSelf());
  EXPECT_EQ(shown[0]->belongItemId, -1);
  controller.ForceCycleLongImgItem(0);
  EXPECT_TRUE(controller.UsedItems(0).empty());
  // The views added when the pool ran out stay in it: 10 and 5 make 15, not the 10 it began with.
  EXPECT_EQ(controller.FreeItems(0).size(), 15u);
  for (const auto& v : controller.FreeItems(0)) {
    EXPECT_FALSE(v->sceneObject()->ActiveSelf());
    EXPECT_EQ(v->belongItemId, -1);
  }
  EXPECT_EQ(controller.FreeItems(1).size(), 10u) << "grid 1's pool is untouched";
}

TEST_F(GalleryLongControllerTest, AGridWithoutATemplateLogsAndPlacesNoRow) {
  world_.ExpectLog(engine::LogType::Error, "grid 1 has no long-row template");
  GalleryLongController controller;
  // Two records, so that index 0 has a partner and the missing template is the only reason for the
  // null result.
  std::vector<SinglePictureInfo> pics(2);
  EXPECT_EQ(controller.MakeLongImgItemReplace(pics, 1, 0, nullptr), nullptr);
  EXPECT_EQ(world_.CountLogs(engine::LogType::Error, "grid 1 has no long-row template"), 1);
}

// The joined view shows exactly when both halves are finished; the picture-room form leaves the background alone.
TEST_F(GalleryLongControllerTest, TheJoinedViewShowsOnlyForTwoFinishedHalves) {
  RowTemplate t("Grid");
  LV_GalleryLongImgItem* row = t.row;
  row->sceneObject()->SetActive(true);
  Played("A1", true);
  Played("B1", true);
  const SinglePictureInfo a1{"A1", "Patterns", 0, 0, PicUnlockType::None, false, false, true, true, false};
  const SinglePictureInfo a2{"A2", "Patterns", 0, 1, PicUnlockType::None, false, false, true, false, false};
  // A2 has no record in the save yet, so the joined view stays off. The same two infos are passed
  // again after A2 is finished and then give the joined view, so the row looks the state up in the
  // save on each call.
  row->SetItem(&a1, &a2);
  EXPECT_FALSE(row->finishedItem->sceneObject()->ActiveSelf());
  EXPECT_TRUE(row->BG->ActiveSelf());
  Played("A2", true);
  row->SetItem(&a1, &a2);
  EXPECT_TRUE(row->finishedItem->sceneObject()->ActiveSelf());
  EXPECT_FALSE(row->BG->ActiveSelf());
  EXPECT_EQ(row->finishedItem->leftPicNameID(), "A1");
  EXPECT_EQ(row->finishedItem->rightPicNameID(), "A2");
  MyPictureInfo b1, b2;
  b1.picNameID = "B1";
  b2.picNameID = "B2";
  // The background is off from the joined A pair. `SetItem` would switch it on again for an
  // unfinished pair, as it did at first, which is how the two forms are told apart here.
  row->SetItemFor3DGalleryWindow(b1, b2);
  EXPECT_FALSE(row->finishedItem->sceneObject()->ActiveSelf());
  EXPECT_FALSE(row->BG->ActiveSelf()) << "the picture-room form does not touch the background";
  Played("B2", true);
  row->SetItemForDrawedWindow(b1, b2);
  EXPECT_TRUE(row->finishedItem->sceneObject()->ActiveSelf());
  EXPECT_EQ(row->finishedItem->rightPicNameID(), "B2");
}

// A tap on a joined row: the picture room hears the second half's id; elsewhere the click goes to the screen flow,
// never during a tab slide.
TEST_F(GalleryLongControllerTest, AJoinedRowTapReportsTheSecondHalf) {
  RowTemplate t("Grid");
  LV_GalleryLongImgItem* row = t.row;
  // Sets the two ids directly, so this test needs no finished records in the save.
  row->SetFinishedItemByName("A1", "A2");
  std::vector<std::shared_ptr<PictureItemClickArgs>> clicks;
  auto token = UIBridge::onPictureItemClick.Connect(
      [&](const std::shared_ptr<PictureItemClickArgs>& a) { clicks.push_back(a); });
  // The flag is shared by the whole program, so it is put back right after the tap; left on, it
  // would silence the taps below.
  GameMainTabSlide::isTweeningPanel = true;
  row->OnClickLongItem();
  GameMainTabSlide::isTweeningPanel = false;
  EXPECT_TRUE(clicks.empty());
  row->OnClickLongItem();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->picName, "A2");
  EXPECT_EQ(clicks[0]->iPicItem, nullptr);
  EXPECT_EQ(clicks[0]->viewType, PicViewType::Gallery);
  EXPECT_FALSE(clicks[0]->isNeedWatchVideoToUnlockPic);
  std::vector<std::string> roomPicks;
  auto roomToken = LorviResponse::OnClickLongPicItem.Connect([&](std::string id) { roomPicks.push_back(id); });
  // From here the row's type sends the tap to the picture room's signal.
  row->m_LongFinishItemType = LongFinishItemType::panel_GalleryRoom;
  row->OnClickLongItem();
  EXPECT_EQ(roomPicks, std::vector<std::string>{"A2"});
  // Still the one click from before: a tap in the picture room does not also go to the screen
  // flow.
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
