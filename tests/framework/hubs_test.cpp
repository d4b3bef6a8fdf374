/*
 * Checks the static event hubs: which handlers run, how the args reach them and what ResetAllHubs
 * puts back. RaiseEvent makes an args record, lets an optional callback fill it and passes it as a
 * shared pointer to the handlers in the order they were added. The hubs are shared by the whole
 * process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/hubs/Hubs.h"

namespace {

class HubsTest : public ::testing::Test {
 protected:
  // Handlers added with a pointer to a local listener would otherwise stay behind after that
  // listener is gone.
  void TearDown() override { ResetAllHubs(); }
};

struct RoomListener {
  std::vector<int> rooms;
  std::shared_ptr<PaintRoomArgs> kept;
  void OnPaintRoom(std::shared_ptr<PaintRoomArgs> args) {
    rooms.push_back(args->roomID);
    // Sharing ownership keeps the record alive after the raise has ended.
    kept = args;
  }
};

TEST_F(HubsTest, NoPayloadIsBuiltWhenNothingListens) {
  bool built = false;
  RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs&) { built = true; });
  EXPECT_FALSE(built);

  RoomListener l;
  GameResponse::Paint::onPaintRoom.Add(&l, &RoomListener::OnPaintRoom);
  RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
    built = true;
    a.roomID = 7;
    a.result = PaintResultType::WrongColor;
  });
  EXPECT_TRUE(built);
  EXPECT_EQ(l.rooms, std::vector<int>{7});
  ASSERT_TRUE(l.kept);  // a handler may keep the record
  EXPECT_EQ(l.kept->result, PaintResultType::WrongColor);
}

TEST_F(HubsTest, MulticastRulesHoldOnAHub) {
  RoomListener l;
  auto& e = GameResponse::Paint::onPaintRoom;
  e.Add(&l, &RoomListener::OnPaintRoom);
  e.Add(&l, &RoomListener::OnPaintRoom);
  RaiseEvent(e, [](PaintRoomArgs& a) { a.roomID = 1; });
  EXPECT_EQ(l.rooms.size(), 2u);  // added twice, runs twice
  // Takes away one of the two registrations, so the value 2 is recorded only once.
  e.Remove(&l, &RoomListener::OnPaintRoom);
  RaiseEvent(e, [](PaintRoomArgs& a) { a.roomID = 2; });
  EXPECT_EQ(l.rooms, (std::vector<int>{1, 1, 2}));

  // Added between the two listeners, so the first one still runs and the second is never reached.
  const auto thrower = e.Add([](std::shared_ptr<PaintRoomArgs>) { throw std::runtime_error("handler failed"); });
  RoomListener after;
  e.Add(&after, &RoomListener::OnPaintRoom);
  EXPECT_THROW(RaiseEvent(e), std::runtime_error);  // reaches the raiser
  EXPECT_TRUE(after.rooms.empty());                 // and stops the handlers after it
  e.Remove(thrower);
}

TEST_F(HubsTest, ScopedConnectionsLeaveWithTheSubscriber) {
  int calls = 0;
  {
    // The connection removes its handler when it goes out of scope, so the second raise is not
    // counted.
    const auto c = UIAction::onMusicChange.Connect([&](std::shared_ptr<MusicChangedArgs>) { ++calls; });
    RaiseEvent(UIAction::onMusicChange);
  }
  RaiseEvent(UIAction::onMusicChange);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(UIAction::onMusicChange.HasHandlers());
}

TEST_F(HubsTest, ValuePayloadsAndDefaults) {
  ZoomChangedArgs seen;
  const auto c = GameResponse::Paint::onZoomChanged.Connect([&](ZoomChangedArgs z) { seen = z; });
  // This hub passes a plain value, so it is raised directly, without a callback to fill a record.
  GameResponse::Paint::onZoomChanged.Raise(ZoomChangedArgs{2, 1, 4});
  EXPECT_EQ(seen.scaleMax, 4);

  EXPECT_EQ(ClickEnterGameArgs{}.detailView_ClickBtn_Type, DetailView_ClickBtn_Type::No);
  EXPECT_EQ(PictureItemClickArgs{}.viewType, PicViewType::Gallery);
  EXPECT_EQ(LoadingViewExitArgs{}.exitReason, LoadingViewExitArgs::ExitReason::LoadingFinish);
  // Pins the numeric values, so that inserting or moving an enumerator is noticed.
  EXPECT_EQ(static_cast<int>(DetailBtnType::WaterMark), 11);
  EXPECT_EQ(static_cast<int>(StatisticsImageShowEventType::detailStory), 7);
}

TEST_F(HubsTest, ResetRestoresTheSharedValues) {
  // Each value is moved away from its default first, or the reset would have nothing to show.
  UIAction::_isCanClickItem = false;
  UIAction::iphonexFringeHeight = 1;
  UIAction::ClickedPicNameLists.push_back("p1");
  UIEventAction::PopVideoUnuseCount = 3;
  // The token is not used to remove the handler, so only the reset can do it.
  const auto token = LorviResponse::OnGDRPChange.Add([](bool) {});
  (void)token;
  ResetAllHubs();
  EXPECT_TRUE(UIAction::_isCanClickItem);
  EXPECT_EQ(UIAction::iphonexFringeHeight, 88.0f);
  EXPECT_TRUE(UIAction::ClickedPicNameLists.empty());
  EXPECT_EQ(UIAction::AwardsAdSwtichType, 1);
  EXPECT_EQ(UIEventAction::PopVideoUnuseCount, 0);
  EXPECT_FALSE(LorviResponse::OnGDRPChange.HasHandlers());
}

}  // namespace
