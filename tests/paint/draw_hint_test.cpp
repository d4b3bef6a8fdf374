/*
 * Checks which room a hint picks, and what a hint request does to the view, the reported events
 * and the player's hint count. The first test calls PickHintRoom on bare rooms; the others run on
 * a painting session from the fixture, where UI events are raised and the resulting onPaintHint
 * events are collected in events_. The choice of room depends on what the camera shows, so moving
 * the view changes the answer, and the tests step frames to let a glide finish before they rely on
 * a new view.
 */
#include <gtest/gtest.h>

#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawHint.h"
#include "paint_session_fixture.h"
#include "support/empty_data_registry.h"

namespace {

// The pixels are all index 0, because the choice looks at how many a room has and not at where
// they are.
RoomPtr RoomOf(int id, int pixels) {
  auto room = std::make_shared<Room>();
  room->roomID = id;
  room->grids.assign(static_cast<size_t>(pixels), 0);
  return room;
}

TEST(DrawHintChoice, SmallestVisibleRoomTiesToTheLowerIdAndWithoutAVisibleOneTheSmallestOfAll) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> rooms;  // pixels, in view; ids 1, 2, ... in order
    int chosen;                               // room id, 0 for none
  } cases[] = {
      {"all in view: the smaller of two equal rooms with the lower id", {{50, true}, {20, true}, {20, true}}, 2},
      {"the smallest room is out of view: the smallest visible one", {{50, true}, {10, false}, {30, true}}, 3},
      {"nothing in view: the smallest of all", {{50, false}, {20, false}, {30, false}}, 2},
      {"a tie out of view goes to the lower id", {{40, false}, {40, false}}, 1},
      {"one room in view beats smaller ones out of view", {{5, false}, {90, true}, {6, false}}, 2},
      {"no remaining room", {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<RoomPtr> all, visible;
    int id = 0;
    // Ids count up from 1, which leaves 0 free to mean no room. The visible list is a subset of
    // the full one and shares its room objects.
    for (auto [pixels, inView] : c.rooms) {
      all.push_back(RoomOf(++id, pixels));
      if (inView) visible.push_back(all.back());
    }
    const RoomPtr hint = LV_DrawHint::PickHintRoom(all, visible);
    EXPECT_EQ(hint ? hint->roomID : 0, c.chosen) << c.what;
  }
}

// ---- on a painting session ----

class DrawHintThreads : public paint_test::PaintSessionFixture {
 protected:
  // The base SetUp has to run first, as mgr_ is used right after it. The hint component is looked
  // up on the manager's own scene object, and hint_ is a plain pointer that does not keep it
  // alive.
  void SetUp() override {
    PaintSessionFixture::SetUp();
    hint_ = mgr_->sceneObject()->GetComponent<LV_DrawHint>();
    ASSERT_TRUE(hint_);
    // The arguments are copied, so what a test inspects later does not depend on the shared object
    // staying unchanged.
    hints_ =
        GameResponse::Paint::onPaintHint.Connect([this](std::shared_ptr<PaintHintArgs> a) { events_.push_back(*a); });
  }
  void AskHint(int groupID) {
    RaiseEvent(UIAction::onClickHelpGame, [&](ClickHelpGameArgs& a) { a.groupId = groupID; });
  }
  // A colour with at least two remaining rooms.
  RoomGroupPtr GroupWithRooms() {
    for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
      if (g->rooms.size() >= 2) return g;
    return nullptr;
  }
  // centerGrid is a row-major pixel index: with a width of 64, 200 is column 200 % 64 = 8 and row
  // 200 / 64 = 3. The viewport runs from 0 to 1 on both axes, edges included, and only the centre
  // of the room counts.
  bool InView(const RoomPtr& room) {
    const int w = mgr_->GetCurrentPaintTextureData()->width;
    const engine::Vector3 v = engine::Camera::main()->WorldToViewportPoint(
        mgr_->GridPosToWorldPos(room->centerGrid % w, room->centerGrid / w));
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  }

  LV_DrawHint* hint_ = nullptr;
  std::vector<PaintHintArgs> events_;
  // Declared after events_ and therefore destroyed before it, so the callback is disconnected
  // while the vector it appends to still exists.
  engine::ScopedConnection hints_;
};

TEST_F(DrawHintThreads, AHintWithoutHintsLeftStillGlidesAndASecondRequestDuringTheGlideDoesNothing) {
  StartSession();
  const RoomGroupPtr group = GroupWithRooms();
  ASSERT_TRUE(group);
  // Asked before the request, because the glide changes which rooms are in view and with that the
  // answer.
  const RoomPtr expected = hint_->FindHintRoom(group->groupID);
  ASSERT_TRUE(expected);
  AskHint(group->groupID);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].result, PaintHintArgs::HintResult::HintSuccess_Free);
  EXPECT_EQ(events_[0].groupID, group->groupID);
  EXPECT_EQ(events_[0].roomID, expected->roomID);
  EXPECT_TRUE(mgr_->dragCtrl()->IsFocusTweening());
  EXPECT_FALSE(mgr_->CanFocusRoom());
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 0);
  // The manager and the remote switches read the time since the paint start from the listener.
  world_.AdvanceReal(12);
  EXPECT_GE(mgr_->GetDurationFromPaintStart(), 12.0f);
  EXPECT_TRUE(ServerConfigHelper::CanPopupLikeNow_OnExitPaint());

  AskHint(group->groupID);
  EXPECT_EQ(events_.size(), 1u) << "the view is still gliding";
  world_.StepFrames(40);
  EXPECT_FALSE(mgr_->dragCtrl()->IsFocusTweening());
  EXPECT_GT(mgr_->dragCtrl()->transform()->localScale().x, 1.0f) << "the view zoomed onto the room";
  mgr_->ResetPaint();
}

TEST_F(DrawHintThreads, TheRoomInViewWinsOverRoomsOfTheColourOutOfView) {
  StartSession();
  const RoomGroupPtr group = GroupWithRooms();
  ASSERT_TRUE(group);
  const RoomPtr first = group->rooms.front(), last = group->rooms.back();
  // Zoom far onto the last room of the colour, so that the first one leaves the view.
  const int w = mgr_->GetCurrentPaintTextureData()->width;
  // The target is the room's centre converted from world space to the manager's local space.
  mgr_->dragCtrl()->TweenFocusWithFactor(
      mgr_->transform()->InverseTransformPoint(mgr_->GridPosToWorldPos(last->centerGrid % w, last->centerGrid / w)), 0,
      nullptr);
  world_.StepFrames(40);
  // Both conditions are needed for the next check to mean anything: with the first room still in
  // view, size and id would decide between the two.
  ASSERT_TRUE(InView(last));
  ASSERT_FALSE(InView(first));
  EXPECT_EQ(hint_->FindHintRoom(group->groupID), last);

  // Painted rooms are no candidates; a finished colour, or one that does not exist, gives no hint at all.
  mgr_->dragCtrl()->DoReset();  // back to the whole picture, so that every room can be tapped
  // Painting a room takes it out of remainRooms, the list that must be empty before the finished
  // colour is tested.
  for (const auto& room : group->rooms) Paint(room);
  ASSERT_EQ(mgr_->GetCurrentRuntimeData()->GetRoomGroup(group->groupID)->remainRooms.size(), 0u);
  EXPECT_EQ(hint_->FindHintRoom(group->groupID), nullptr);
  EXPECT_EQ(hint_->FindHintRoom(999), nullptr);
  AskHint(group->groupID);
  EXPECT_TRUE(events_.empty());
  mgr_->ResetPaint();
  EXPECT_EQ(hint_->FindHintRoom(group->groupID), nullptr) << "no session";
}

TEST_F(DrawHintThreads, TheOfferGrantsItsHintsOnlyForAWatchedVideo) {
  // The hint count lives in the player save of the data registry.
  ASSERT_TRUE(testing_support::LoadEmptyDataRegistry(world_));
  // The empty registry does not know the picture: processing decodes the file's own line art.
  world_.ExpectLog(engine::LogType::Error, "LoadPicture failed! picNameID = cells");
  DataHelper::SetAwardHintCount(1, true);
  StartSession();

  std::vector<bool> answers;
  // Raises the video offer and records the reply. The reply is expected during the event itself,
  // since the checks read answers straight after the call.
  auto offer = [&](int count) {
    RaiseEvent(UIEventAction::onPopVideoClick, [&](PopVideoClickArgs& a) {
      a.count = count;
      a.onPlayVideo = [&](bool ok) { answers.push_back(ok); };
    });
  };
  offer(3);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "no video to watch";
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 1);
  // One token lets one video play and is used up by it. The refused offer left the count at 1, so
  // this one brings it to 1 + 3 = 4.
  videoTokens_ = 1;
  offer(3);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 4);
  RaiseEvent(UIEventAction::onPopVideoClick, [&](PopVideoClickArgs& a) { a.count = 2; });
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 4) << "no video left; a missing callback is no fault";

  // Using a hint takes one.
  const RoomGroupPtr group = GroupWithRooms();
  AskHint(group->groupID);
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 3);

  // A hint paid by a video: granted and reported only when the video plays; the view stays.
  world_.StepFrames(40);
  const engine::Vector3 view = mgr_->dragCtrl()->transform()->position();
  // Looked up again, as the glide may have changed which rooms are in view.
  const RoomPtr room = hint_->FindHintRoom(group->groupID);
  answers.clear();
  hint_->_DoHintByWatchAD(room, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(events_.size(), 1u) << "no video: nothing reported";
  videoTokens_ = 1;
  hint_->_DoHintByWatchAD(room, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].result, PaintHintArgs::HintResult::HintSuccess_WatchAdSuccess);
  EXPECT_EQ(events_[1].roomID, room->roomID);
  // The watched video adds one hint to the 3 that were left, and the hint shown is not charged
  // against them.
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 4);
  EXPECT_FALSE(mgr_->dragCtrl()->IsFocusTweening());
  EXPECT_EQ(mgr_->dragCtrl()->transform()->position().x, view.x);
  mgr_->ResetPaint();
}

}  // namespace
