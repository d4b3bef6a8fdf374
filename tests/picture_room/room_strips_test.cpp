// The pick strips: recycled cells over many pictures, long pairs as rows, and the HUD's layout on two screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"
#include "picture_room/RoomJostick.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "room_support.h"
#include "ui/shared/LV_GalleryLongImgItem.h"

namespace {

using room_testing::RoomTest;

constexpr const char* kRoom = "room1";
constexpr const char* kPick = "Panel_GalleryRoom/Root/Pick";

// The catalogue's long pictures as (first half, second half).
std::vector<std::pair<std::string, std::string>> LongPairs() {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (const auto* all = DataHelper::GetPicDatas("All"))
    for (const auto& p : *all) {
      bool isFirst = false;
      if (!p->isLongItemTag || !DataHelper::GetLongPicDataResult(p->nameID, isFirst) || !isFirst) continue;
      if (const PictureData* other = DataHelper::GetOtherHalfLongPicData(p->c_all_order))
        pairs.emplace_back(p->nameID, other->nameID);
    }
  return pairs;
}

std::set<std::string> ShownIds(GalleryPickWindow* pick, int strip) {
  std::set<std::string> ids;
  for (const auto& h : pick->paintedItems[static_cast<size_t>(strip)])
    if (GalleryPickItem* cell = h.Get(); cell && cell->sceneObject()->ActiveSelf()) ids.insert(cell->picNameID);
  return ids;
}

// More pictures than cells: the strip keeps its screen's worth of cells and rebinds them while it scrolls, so the
// later pictures come into view; a picture hung from far down the strip still leaves it.
TEST_F(RoomTest, AStripRecyclesItsCellsOverManyPictures) {
  const std::vector<std::string> ids = OrdinaryIds(20);
  ASSERT_EQ(ids.size(), 20u);
  Finish(ids);
  Player()->FinishGalleryRoomTutorial();
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
  ASSERT_NE(pick, nullptr);
  room->OnTriggerEnterHang(c->Frame(1), true);
  ASSERT_TRUE(driver->Tap(std::string(kPick) + "/OpenListBtn"));
  ASSERT_EQ(pick->myFinishedictureIDs.size(), 20u);
  const size_t cells = pick->paintedItems[1].size();
  EXPECT_EQ(cells, 7u) << "ceil((1080 - 80) / 190) + 1 cells at 1080 wide";
  const std::set<std::string> before = ShownIds(pick, 1);
  EXPECT_TRUE(before.count(pick->myFinishedictureIDs[0]));
  EXPECT_FALSE(before.count(pick->myFinishedictureIDs[19]));
  // Fling the strip to its end.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(driver->DragBy(UiTarget::Path(std::string(kPick) + "/Strips/Strip1"), {-900, 0}, 12));
  ASSERT_TRUE(driver->WaitFrames(30));
  EXPECT_EQ(pick->paintedItems[1].size(), cells) << "no cell was made while scrolling";
  const std::set<std::string> after = ShownIds(pick, 1);
  EXPECT_TRUE(after.count(pick->myFinishedictureIDs[19])) << "the last picture came into view";
  EXPECT_FALSE(after.count(pick->myFinishedictureIDs[0]));
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_strip_scrolled.png")));
  // Hang the last picture from where the strip is.
  const std::string last = pick->myFinishedictureIDs[19];
  GalleryPickItem* lastCell = nullptr;
  for (const auto& h : pick->paintedItems[1])
    if (GalleryPickItem* cell = h.Get(); cell && cell->picNameID == last) lastCell = cell;
  ASSERT_NE(lastCell, nullptr);
  lastCell->OnClickItem();
  EXPECT_EQ(Player()->GetPicNameByRoomAndPosID(kRoom, "1"), last);
  EXPECT_EQ(pick->myFinishedictureIDs.size(), 19u);
  EXPECT_FALSE(ShownIds(pick, 1).count(last)) << "the hung picture left the strip";
}

// Strip 0 offers long pictures whose two halves are finished, as one row over two cells; a half alone is not
// offered. A tap on the row hangs the pair in the long frame under the right half's id.
TEST_F(RoomTest, LongPairsShowAsRowsAndHangUnderTheRightHalf) {
  const auto pairs = LongPairs();
  ASSERT_GE(pairs.size(), 2u) << "the catalogue holds two long pictures";
  Finish({pairs[0].first, pairs[0].second, pairs[1].first});  // the second pair lacks its right half
  Finish(OrdinaryIds(1));
  Player()->FinishGalleryRoomTutorial();
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
  ASSERT_NE(pick, nullptr);
  ASSERT_EQ(pick->myLongFinishedictureInfos.size(), 2u) << "one complete pair";
  EXPECT_EQ(pick->myLongFinishedictureInfos[0]->picNameID.value_or(""), pairs[0].first) << "first half first";
  ASSERT_NE(pick->m_longPicController, nullptr);
  const auto& used = pick->m_longPicController->UsedItems(0);
  ASSERT_EQ(used.size(), 1u) << "one row";
  LV_GalleryLongImgItem* row = used[0].Get();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->sceneObject()->ActiveSelf());
  EXPECT_TRUE(row->finishedItem->sceneObject()->ActiveSelf()) << "the joined view of two finished halves";
  EXPECT_EQ(row->finishedItem->leftPicNameID(), pairs[0].first);
  EXPECT_EQ(row->finishedItem->rightPicNameID(), pairs[0].second);
  EXPECT_TRUE(ShownIds(pick, 0).empty()) << "the pair's cells give way to the row";

  RoomPicData* longFrame = c->Frame(17);
  ASSERT_TRUE(longFrame && longFrame->isLongpic);
  room->OnTriggerEnterHang(longFrame, true);
  ASSERT_TRUE(driver->Tap(std::string(kPick) + "/OpenListBtn"));
  EXPECT_EQ(pick->strip0Group->alpha, 1.f);
  EXPECT_LT(pick->strip1Group->alpha, 1.f) << "a long frame dims the picture strip";
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_strips_long_row.png")));
  ASSERT_EQ(used.size(), 1u) << "opening the list refilled the strip with one row again";
  row = used[0].Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(driver->Tap(std::string(kPick) + "/Strips/Strip0/Content/" + row->sceneObject()->name() + "/Finished"));
  EXPECT_EQ(Player()->GetPicNameByRoomAndPosID(kRoom, "17"), pairs[0].second);
  EXPECT_TRUE(pick->myLongFinishedictureInfos.empty()) << "the hung pair left the strip";
  EXPECT_TRUE(pick->m_longPicController->UsedItems(0).empty());
}

struct ScreenRect {
  std::string name;
  float x0, y0, x1, y1;
};

ScreenRect RectOf(engine::SceneObject* o) {
  auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return {"?", 0, 0, 0, 0};
  const std::array<engine::Vector3, 4> c = rt->world_corners();
  return {o->name(), std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
          std::max(c[0].y, c[2].y)};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// At 1080 x 1920 and 1080 x 2400 the strips, the stick and the buttons never overlap, with the strips open over a
// frame that holds a picture (every control at once).
TEST_F(RoomTest, TheHudsControlsNeverOverlap) {
  struct Case {
    int width, height;
  };
  for (const Case& k : {Case{1080, 1920}, Case{1080, 2400}}) {
    SCOPED_TRACE(testing::Message() << k.width << "x" << k.height);
    ASSERT_TRUE(StartApp(std::to_string(k.height)));
    engine::ScreenTarget::SetSize(k.width, k.height);  // as the window host does when the window is resized
    const std::vector<std::string> ids = OrdinaryIds(3);
    Finish(ids);
    Player()->FinishGalleryRoomTutorial();
    Player()->AddOrChangeRoomPicInfo(kRoom, "0", ids[0]);
    ASSERT_TRUE(Enter());
    GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
    ASSERT_NE(pick, nullptr);
    room->OnTriggerEnterHang(Controller()->Frame(0), false);
    ASSERT_TRUE(driver->Tap(std::string(kPick) + "/OpenListBtn"));
    ASSERT_TRUE(pick->m_RemoveHangBtn->sceneObject()->ActiveSelf());
    pick->m_OpenWallBtn->sceneObject()->SetActive(true);  // as while a wall is faced
    ASSERT_TRUE(driver->WaitFrames(2));
    RoomJostick* stick = room->joyObj->GetComponentInChildren<RoomJostick>(true);
    ASSERT_NE(stick, nullptr);
    engine::Transform* back = room->joyObj->transform()->Find("BackBtn");
    ASSERT_NE(back, nullptr);
    const std::vector<ScreenRect> rects = {
        RectOf(pick->scrollRectRoot.Get()),
        RectOf(pick->m_closeBtn->sceneObject()),
        RectOf(pick->m_RemoveHangBtn->sceneObject()),
        RectOf(pick->m_OpenWallBtn->sceneObject()),
        RectOf(stick->sceneObject()),
        RectOf(back->sceneObject()),
        RectOf(pick->m_OpenListBtn->sceneObject()),
    };
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << rects[i].name << " and " << rects[j].name;
    EXPECT_EQ(engine::ScreenTarget::height(), k.height);
    ASSERT_TRUE(driver->Screenshot(ShotPath("room_hud_" + std::to_string(k.height) + ".png")));
  }
}

}  // namespace
