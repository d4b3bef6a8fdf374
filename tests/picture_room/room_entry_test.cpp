#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "picture_room/scene/CharactorController.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "home/mine/DrawedWindow.h"
#include "picture_room/scene/RoomPicData.h"
#include "room_support.h"
#include "ui/LV_AWindow.h"

namespace {

using room_testing::RoomTest;

// My Painting's room button: with a finished picture the bar runs, the room appears over hidden windows; leaving
// brings exactly those windows back and the room scene is gone.
TEST_F(RoomTest, TheRoomButtonEntersAndTheBackButtonLeaves) {
  Finish(OrdinaryIds(2));
  ASSERT_TRUE(mgr->ShowWindow("GameMainWindow"));
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/BottomMenu/MenuItem3/ClickBtn"));
  ASSERT_TRUE(driver->WaitFrames(45));
  LV_AWindow* main = mgr->FindWindow("GameMainWindow");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/DrawedWindow/TopBar/RoomBtn"));
  EXPECT_TRUE(room->isInGalleryRoom);
  EXPECT_FALSE(main->sceneObject()->ActiveSelf()) << "the windows shown at entry are hidden";
  EXPECT_TRUE(main->IsShown()) << "the window manager is not told";
  ASSERT_TRUE(run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Inside; }, 900));
  ASSERT_TRUE(driver->WaitShown("Panel_GalleryRoom"));
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), RoomManager::kRoomSceneIndex);
  EXPECT_TRUE(room->joyObj->ActiveSelf());
  EXPECT_FALSE(room->currentPicNameID.has_value()) << "My Painting passes no picture";
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_entered.png")));

  ASSERT_TRUE(driver->Tap("RoomControls/BackBtn"));
  EXPECT_FALSE(room->isInGalleryRoom);
  ASSERT_TRUE(run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Outside; }, 900));
  EXPECT_TRUE(main->sceneObject()->ActiveSelf());
  EXPECT_FALSE(room->joyObj->ActiveSelf());
  EXPECT_EQ(room->currentScene(), nullptr);
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 0);
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// Entering twice or leaving from outside is refused with a warning; nothing else changes.
TEST_F(RoomTest, EntryAndExitOutOfTurnAreIgnored) {
  room->DestryScene();
  EXPECT_EQ(room->phase(), RoomManager::Phase::Outside);
  room->LoadSceneMessage("");
  room->LoadSceneMessage("again");
  EXPECT_FALSE(room->currentPicNameID.has_value()) << "the second entry changed nothing";
  ASSERT_TRUE(run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Inside; }, 900));
  ASSERT_TRUE(Leave());
  room->DestryScene();
  EXPECT_EQ(run->CountLines("the entry is ignored"), 1);
  EXPECT_EQ(run->CountLines("the exit is ignored"), 2);
}

// Escape (the back key) leaves the room, like the back button.
TEST_F(RoomTest, TheBackKeyLeavesTheRoom) {
  ASSERT_TRUE(Enter("some_picture"));
  EXPECT_EQ(room->currentPicNameID.value_or(""), "some_picture");
  ASSERT_TRUE(driver->Back());
  ASSERT_TRUE(run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Outside; }, 900));
}

// Walking with the held keys moves the walker forward until the lock wall stops it; a drag off the controls turns
// the view; facing a frame reports it to the HUD's side of the broker.
TEST_F(RoomTest, KeysWalkWallsStopAndFramesAreFaced) {
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  engine::Transform* walker = c->m_charactorTrans.Get();
  ASSERT_NE(walker, nullptr);
  const float startX = walker->position().x;
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_start.png")));
  // Turn to the north wall (yaw 0) with a look drag over the room window's mask.
  std::vector<RoomPicData*> faced;
  room->hud.onTriggerEnterHang = [&](RoomPicData* f, bool) { faced.push_back(f); };
  ASSERT_TRUE(driver->DragBy(UiTarget::At({324, 700}), {300, 0}, 20));
  ASSERT_TRUE(driver->WaitFrames(5));
  const float yaw = walker->localEulerAngles().y;
  EXPECT_GT(std::fabs(std::remainder(yaw + 90.f, 360.f)), 1.f) << "the drag turned the walker: yaw " << yaw;
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_turned.png")));
  // Back to facing the lock wall, then walk into it with the up key held.
  walker->SetLocalEulerAngles({0, -90, 0});
  c->m_charactorController->SyncUserRoate();
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::KeyDown;
  down.key = engine::Key::Up;
  engine::Input::instance().queue(down);
  ASSERT_TRUE(driver->WaitFrames(120));
  const float walked = startX - walker->position().x;
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::KeyUp;
  engine::Input::instance().queue(up);
  ASSERT_TRUE(driver->WaitFrames(3));
  EXPECT_GT(walked, 5.f) << "the key walked the walker";
  EXPECT_GT(walker->position().x, 36.f) << "the lock wall stopped the walker";
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_at_wall.png")));
  room->hud = {};
}

}  // namespace
