/*
 * Paints rooms of a picture that hides items and checks when the session's item controller
 * announces them. Painting a room crosses it off the items that list it; an item with no rooms
 * left is announced in the late pass of a frame, not inside the tap. The fixture replaces the
 * controller's lookups with lambdas over its own members, so a test sets type_, owned_ and the
 * item records before StartSession. Each session is closed with ResetPaint or ExitPaint before the
 * next one starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawSJMgr.h"
#include "paint_session_fixture.h"
#include "storage/FileHelper.h"

namespace {

using Info = LV_DrawSJMgr::CollectionItemInfo;

// A story-book picture whose rooms hide items; the player's collection is a set of names. The item records name
// rooms of the picture by id (the metadata's colour groups list them).
class CollectiblesThreads : public paint_test::PaintSessionFixture {
 protected:
  void SetUp() override {
    PaintSessionFixture::SetUp();
    sj_ = mgr_->paintCollectionCtrl();
    ASSERT_TRUE(sj_);
    // The picture is shared with other tests' builds: items go on a copy.
    picture_ = std::make_shared<LV_ImageData>(*picture_);
    // Copying the picture copies just the pointer to its metadata, so the metadata needs a copy of
    // its own before Items replaces the records in it.
    picture_->metaData = std::make_shared<ImageMetaData>(*picture_->metaData);
    for (const RoomGroupData& g : picture_->metaData->roomGroupsData)
      for (int id : g.roomIds) roomIds_.push_back(id);
    // Sorting makes R(i) independent of the order of the colour groups. The tests reach as far as
    // R(5), hence the minimum of six rooms.
    std::sort(roomIds_.begin(), roomIds_.end());
    ASSERT_GE(roomIds_.size(), 6u);
    LV_DrawSJMgr::Sources& s = LV_DrawSJMgr::Sources::Get();
    // The lambda reads type_ at each call, so a test can change the picture's type between two
    // sessions without installing the source again.
    s.picDataType = [this](const std::string&) { return type_; };
    s.storyItemOfPic = [](const std::string&) -> std::optional<StoryItemConfig> {
      StoryItemConfig page;
      page.storyName = "garden";
      page.storyID = "s7";
      return page;
    };
    s.isItemOwned = [this](PicDataType, const std::string& name) { return owned_.count(name) > 0; };
    items_ =
        GameResponse::Paint::onPaintCollectionNewItem.Connect([this](std::shared_ptr<PaintCollectionNewItemArgs> a) {
          announced_.push_back(a->collectedItemName);
          frames_.push_back(engine::Time::Frame());
          // A copy of the whole argument object is kept, so after several announcements the fields
          // describe the latest one.
          last_ = *a;
        });
  }
  int R(size_t i) const { return roomIds_[i]; }
  void Items(std::vector<ImageItemData> items) { picture_->metaData->itemDatas = std::move(items); }
  void PaintId(int roomID) { Paint(Room(roomID)); }

  LV_DrawSJMgr* sj_ = nullptr;
  std::vector<int> roomIds_;
  std::optional<PicDataType> type_ = PicDataType::Storybook;
  std::set<std::string> owned_;
  std::vector<std::string> announced_;
  std::vector<int64_t> frames_;
  PaintCollectionNewItemArgs last_;
  // Declared after the members its handler writes to, so it is destroyed before them.
  engine::ScopedConnection items_;
};

TEST_F(CollectiblesThreads, ItemsOfOneTapAreAnnouncedInTheSameFrameLaterRecordFirstAndKeysNever) {
  owned_ = {"shell"};
  Items({{"acorn", "Collection", {R(0), R(1)}, 3, 4},
         {"leaf", "Collection", {R(1)}, 5, 6},
         {"door", "Key", {R(0)}, 0, 0},
         {"shell", "Collection", {R(2)}, 0, 0},  // owned already: left out
         {"ghost", "Collection", {}, 0, 0},      // no rooms: skipped
         {"plant", "Pot", {R(3)}, 0, 0}});       // unknown kind: ignored
  StartSession();
  ASSERT_TRUE(sj_->ShouldCheckCollection());
  // Of the six records acorn and leaf are left to collect and door is held as a key; the other
  // three are in neither list.
  ASSERT_EQ(sj_->itemCollectionList().size(), 2u);
  ASSERT_EQ(sj_->itemKeyList().size(), 1u);

  // This finishes door, which is a key, while acorn still waits for R(1), so the next frame
  // announces nothing.
  PaintId(R(0));
  world_.StepFrame();
  EXPECT_TRUE(announced_.empty());
  // R(1) is the last room of both acorn and leaf, so one tap completes two items.
  PaintId(R(1));
  EXPECT_TRUE(announced_.empty()) << "announced in the late pass, not in the tap";
  world_.StepFrame();
  EXPECT_EQ(announced_, (std::vector<std::string>{"leaf", "acorn"}));
  EXPECT_EQ(frames_[0], frames_[1]);
  EXPECT_EQ(last_.picNameID, "cells");
  EXPECT_EQ(last_.picType, PicDataType::Storybook);
  EXPECT_EQ(last_.storyName, "garden");
  EXPECT_EQ(last_.storyID, "s7");
  // Acorn came last, so last_ holds its record's grid position (3, 4) turned into world space.
  const engine::Vector3 world = mgr_->GridPosToWorldPos(3, 4);
  EXPECT_FLOAT_EQ(last_.itemWorldPos.x, world.x);
  EXPECT_FLOAT_EQ(last_.itemWorldPos.y, world.y);
  EXPECT_EQ(sj_->finishedItemCollectionList().size(), 2u);
  EXPECT_TRUE(sj_->itemCollectionList().empty());

  // R(3) belongs to the record of unknown kind. Door was complete long before, so two more frames
  // give both a chance to be announced wrongly.
  PaintId(R(3));
  world_.StepFrames(2);
  EXPECT_EQ(announced_.size(), 2u) << "the key and the unknown kind are never announced";
  mgr_->ResetPaint();
  EXPECT_FALSE(sj_->ShouldCheckCollection());
  EXPECT_TRUE(sj_->itemKeyList().empty());
}

TEST_F(CollectiblesThreads, AChristmasItemCarriesItsItemSetAndAPictureOfNoSetFollowsNothing) {
  type_ = PicDataType::Christmas;
  std::optional<ChristmasConfig> set;
  // The lambda captures `set` by reference: the first session finds it empty, and the second finds
  // the configuration assigned in between.
  LV_DrawSJMgr::Sources::Get().christmasConfigOfPic = [&](const std::string&) { return set; };
  Items({{"bell", "Collection", {R(0)}, 0, 0}});
  StartSession();
  EXPECT_FALSE(sj_->ShouldCheckCollection()) << "no item set holds the picture";
  mgr_->ResetPaint();
  set = ChristmasConfig{};
  set->configID = "xmas-1";
  StartSession();
  PaintId(R(0));
  world_.StepFrame();
  EXPECT_EQ(announced_, std::vector<std::string>{"bell"});
  EXPECT_EQ(last_.picType, PicDataType::Christmas);
  EXPECT_EQ(last_.christmasConfigID, "xmas-1");
  // A Christmas item leaves the story fields empty even though the fixture's story source would
  // have supplied a page.
  EXPECT_EQ(last_.storyName, "");
  mgr_->ResetPaint();
}

TEST_F(CollectiblesThreads, NormalPicturesAndPicturesWithoutARecordFollowNothing) {
  Items({{"acorn", "Collection", {R(0)}, 0, 0}});
  // The third value is an empty optional, which stands for a picture that has no record.
  for (std::optional<PicDataType> type :
       {std::optional(PicDataType::Normal), std::optional(PicDataType::Daily), std::optional<PicDataType>()}) {
    type_ = type;
    StartSession();
    EXPECT_FALSE(sj_->ShouldCheckCollection());
    PaintId(R(0));
    world_.StepFrames(2);
    EXPECT_TRUE(announced_.empty());
    mgr_->ResetPaint();
  }
}

TEST_F(CollectiblesThreads, AnItemCompletedByTheRestoreIsAnnouncedAtTheNextPaintOfAnyRoom) {
  Items({{"acorn", "Collection", {R(0), R(1)}, 0, 0}, {"leaf", "Collection", {R(4)}, 0, 0}});
  StartSession();
  PaintId(R(0));
  PaintId(R(1));
  mgr_->uiAgent().ExitPaint();  // saved, but left before the late pass could announce it
  ASSERT_TRUE(announced_.empty());

  StartSession();
  world_.StepFrames(3);
  EXPECT_TRUE(announced_.empty()) << "not announced at the start";
  ASSERT_EQ(sj_->itemCollectionList().size(), 2u);
  // The restore has crossed off both of acorn's rooms but left the item in the list; an empty room
  // list there means complete and waiting to be announced.
  EXPECT_TRUE(sj_->itemCollectionList()[0].remainRoomIds.empty());
  // A room that counts for no item still brings the check.
  PaintId(R(5));
  world_.StepFrame();
  EXPECT_EQ(announced_, std::vector<std::string>{"acorn"});
  mgr_->ResetPaint();
}

TEST_F(CollectiblesThreads, APictureRestoredCompleteAnnouncesItsPendingItemAtTheStart) {
  // Painted to the end while the picture counted as a normal one: nothing was announced.
  type_ = PicDataType::Normal;
  Items({{"acorn", "Collection", {R(0)}, 0, 0}});
  StartSession();
  bool finished = false;
  auto c = GameResponse::Paint::onFinishAllPaint.Connect([&](std::shared_ptr<FinishAllPaintArgs>) { finished = true; });
  for (const RoomPtr& room : AllRooms()) Paint(room);
  ASSERT_TRUE(PUMP_UNTIL(world_, finished, 300));
  mgr_->uiAgent().ExitPaint();
  ASSERT_TRUE(announced_.empty());

  // The type changes between the sessions, so the same finished painting is now restored as a
  // story-book picture with an item still pending.
  type_ = PicDataType::Storybook;
  StartSession();
  // With the picture complete no further paint can trigger the check, so the item has to come out
  // at the start.
  ASSERT_TRUE(mgr_->GetIsFinishAllPaint());
  world_.StepFrame();
  EXPECT_EQ(announced_, std::vector<std::string>{"acorn"});
  mgr_->ResetPaint();
}

TEST_F(CollectiblesThreads, TheLastRoomsItemIsAnnouncedAndHeldOneFrameBeforeTheFinish) {
  // This first session serves only to learn the last room's id, which the item record needs before
  // the real session starts.
  StartSession();
  const std::vector<RoomPtr> rooms = AllRooms();
  const int lastRoom = rooms.back()->roomID;
  mgr_->ResetPaint();
  Items({{"crown", "Collection", {lastRoom}, 0, 0}});
  StartSession();
  std::vector<std::string> timeline;
  auto c = GameResponse::Paint::onFinishAllPaint.Connect(
      [&](std::shared_ptr<FinishAllPaintArgs>) { timeline.push_back("finish"); });
  auto d = GameResponse::Paint::onPaintCollectionNewItem.Connect(
      [&](std::shared_ptr<PaintCollectionNewItemArgs>) { timeline.push_back("item"); });
  // Stops one short of the end, so the last room is left for the tap that completes both the item
  // and the picture.
  for (size_t i = 0; i + 1 < rooms.size(); ++i) PaintId(rooms[i]->roomID);
  world_.StepFrame();
  PaintId(lastRoom);
  world_.StepFrame();
  EXPECT_EQ(timeline, std::vector<std::string>{"item"});
  // The item goes out in this frame while the controller holds back the finish; one frame later it
  // returns to None and counts as finished.
  EXPECT_EQ(sj_->CurrentState(), LV_DrawSJMgr::State::WaitForFinish);
  EXPECT_FALSE(sj_->UIFinishFlag());
  EXPECT_FALSE(sj_->IsAllFinish());
  world_.StepFrame();
  EXPECT_EQ(sj_->CurrentState(), LV_DrawSJMgr::State::None);
  EXPECT_TRUE(sj_->IsAllFinish());
  // The finish arrives some frames later, so the wait is bounded at 300 and ends as soon as a
  // second entry is in the timeline.
  ASSERT_TRUE(PUMP_UNTIL(world_, timeline.size() == 2, 300));
  EXPECT_EQ(timeline, (std::vector<std::string>{"item", "finish"}));
  // The screen reports its presentation done through the paint UI agent.
  RaiseEvent(UIAction::onStoryBookItemCollectedClick, [](StoryBookItemCollectedClickArgs&) {});
  EXPECT_TRUE(sj_->UIFinishFlag());
  mgr_->uiAgent().ExitPaint();
}

}  // namespace
