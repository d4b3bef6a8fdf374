#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_renderer.h"
#include "engine/render/renderer.h"
#include "picture_room/scene/CharactorController.h"
#include "picture_room/scene/CharactorTrigger.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "room_support.h"

namespace {

using room_testing::RoomTest;

constexpr const char* kRoom = "room1";

bool FrameShows(RoomPicController* c, int pos) {
  RoomPicData* f = c->Frame(pos);
  if (!f) return false;
  if (f->isLongpic) return f->longPicHideItem && f->longPicHideItem->ActiveSelf();
  return f->m_LeftMeshRenderer && f->m_LeftMeshRenderer->IsEnabled();
}

// The restore at load: what the save holds becomes frames, markers and a mended save.
TEST_F(RoomTest, TheRestoreShowsKeptRecordsAndDropsStaleOnes) {
  const std::vector<std::string> ids = OrdinaryIds(3);
  ASSERT_EQ(ids.size(), 3u);
  Finish({ids[0], ids[1]});
  LV_PlayerConfigAgent* p = Player();
  p->AddOrChangeRoomPicInfo(kRoom, "0", ids[0]);
  p->AddOrChangeRoomPicInfo(kRoom, "1", ids[2]);   // no longer finished
  p->AddOrChangeRoomPicInfo(kRoom, "17", ids[1]);  // a normal picture at the repaired place, flag not yet set
  p->AddOrChangeRoomPicInfo(kRoom, "x9", ids[1]);  // a position that is no number
  p->UnLockGalleryPos(kRoom, "10");                // a video place opened earlier
  p->UnLockGalleryWall(kRoom, "1");
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->m_roomPicDatas.size(), 18u);

  EXPECT_EQ(p->GetPicNameByRoomAndPosID(kRoom, "0"), ids[0]);
  EXPECT_EQ(p->GetPicNameByRoomAndPosID(kRoom, "1"), "") << "an unfinished picture's record is gone after one load";
  EXPECT_EQ(p->GetPicNameByRoomAndPosID(kRoom, "17"), "") << "a normal picture at 17 is dropped the first time";
  EXPECT_TRUE(p->IsFixedGallery2LongItemRecord());
  EXPECT_EQ(p->GetPicNameByRoomAndPosID(kRoom, "x9"), ids[1]) << "an unreadable position is kept in the save";
  EXPECT_TRUE(p->IsWathedVideoToUnLockGalleryPos(kRoom, "0")) << "a filled place counts as unlocked";

  struct Case {
    int pos;
    bool shows, plus, video;
  };
  const Case cases[] = {
      {0, true, false, false},  {1, false, true, false},  {2, false, true, false},  {6, false, false, true},
      {10, false, true, false}, {14, false, false, true}, {17, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "position " << k.pos);
    RoomPicData* f = c->Frame(k.pos);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FrameShows(c, k.pos), k.shows);
    EXPECT_EQ(f->m_hangFlag->ActiveSelf(), k.plus);
    EXPECT_EQ(f->m_hangVideo->ActiveSelf(), k.video);
  }
  EXPECT_TRUE(c->Frame(17)->isLongpic);
  EXPECT_EQ(run->CountLines("names no position"), 1);
  // Wall 1 was opened before: it stays open and area 2 is open.
  EXPECT_FALSE(c->GetWallPicData(1)->sceneObject()->ActiveSelf());
  EXPECT_TRUE(c->GetWallPicData(2)->sceneObject()->ActiveSelf());
  EXPECT_EQ(c->GetMaxUnLockAreaID(), 2);
  // Every frame has its own copy of the picture material.
  EXPECT_NE(c->Frame(0)->m_leftMat, c->Frame(1)->m_leftMat);
}

// Areas and walls at their edges.
TEST_F(RoomTest, AreasAndWallsAnswerAtTheirEdges) {
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  struct Case {
    int pos, area;
  };
  for (const Case& k : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{11, 3}, Case{17, 4}, Case{18, -1}, Case{-1, -1}})
    EXPECT_EQ(c->GetOwnAreaID(k.pos), k.area) << "position " << k.pos;
  EXPECT_FALSE(c->CheckOpenThisArea(0));
  EXPECT_FALSE(c->CheckOpenThisArea(1)) << "area 1 is empty";
  EXPECT_FALSE(c->CheckOpenThisArea(4)) << "three walls only";
  EXPECT_FALSE(c->CheckAreaIsFinished(5));
  EXPECT_EQ(c->GetWallPicData(0), nullptr);
  EXPECT_EQ(c->GetWallPicData(3)->wallID, 3);
  c->SetPaintTex(99, "anything");  // beyond the last frame: nothing
  c->ClearPaintTex(-3);
}

// Facing frame 0 offers the list; a tap on a cell hangs the picture: it shows, is saved and leaves the strip.
// Filling the last place of area 1 freezes the walker, moves it to the wall's camera point and opens wall 1.
TEST_F(RoomTest, HangingFillsAnAreaAndOpensItsWall) {
  const std::vector<std::string> ids = OrdinaryIds(5);
  ASSERT_EQ(ids.size(), 5u);
  Finish(ids);
  LV_PlayerConfigAgent* p = Player();
  p->FinishGalleryRoomTutorial();  // a returning player: the first visit's tutorial is over
  for (int pos = 1; pos <= 3; ++pos) p->AddOrChangeRoomPicInfo(kRoom, std::to_string(pos), ids[pos]);
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  engine::Transform* walker = c->m_charactorTrans.Get();
  // Stand in front of frame 0 on the north wall, looking at it.
  walker->SetLocalEulerAngles({0, 0, 0});
  c->m_charactorController->SyncUserRoate();
  walker->SetPosition({44.5f, 0, 3.f});
  ASSERT_TRUE(run->PumpUntil([&] { return room->currentHangRoomPicData.Get() == c->Frame(0); }, 60))
      << "frame 0 is faced";
  GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
  ASSERT_NE(pick, nullptr);
  EXPECT_TRUE(pick->m_OpenListBtn->sceneObject()->ActiveSelf());
  ASSERT_TRUE(driver->Tap("Panel_GalleryRoom/Root/Pick/OpenListBtn"));
  EXPECT_TRUE(pick->StripsShown());
  ASSERT_EQ(pick->myFinishedictureIDs.size(), 2u) << "hung pictures are not offered";
  EXPECT_LT(pick->strip0Group->alpha, 1.f) << "a normal frame dims the long strip";
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_strips.png")));
  const std::string picked = pick->myFinishedictureIDs[0];
  ASSERT_TRUE(driver->Tap("Panel_GalleryRoom/Root/Pick/Strips/Strip1/Content/Cell"));
  EXPECT_EQ(p->GetPicNameByRoomAndPosID(kRoom, "0"), picked);
  EXPECT_TRUE(FrameShows(c, 0));
  EXPECT_EQ(pick->myFinishedictureIDs.size(), 1u) << "the hung picture left the strip";
  EXPECT_TRUE(c->m_charactorController->isFreeze) << "area 1 is full: the walker waits for the wall";
  ASSERT_TRUE(run->PumpUntil([&] { return !c->GetWallPicData(1)->sceneObject()->ActiveSelf(); }, 400))
      << "wall 1 opened";
  EXPECT_FALSE(c->m_charactorController->isFreeze);
  EXPECT_NEAR(walker->position().x, 36.f + 11.f, 0.05f) << "the walker stands at the wall's camera point";
  EXPECT_TRUE(p->IsWatchVideotoToUnLockGalleryWall(kRoom, "1"));
  EXPECT_EQ(c->GetMaxUnLockAreaID(), 2);
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_wall_open.png")));
  // The picture comes down again.
  walker->SetLocalEulerAngles({0, 0, 0});
  c->m_charactorController->SyncUserRoate();
  walker->SetPosition({44.5f, 0, 0.f});
  ASSERT_TRUE(run->PumpUntil([&] { return room->currentHangRoomPicData.Get() == nullptr; }, 60));
  walker->SetPosition({44.5f, 0, 3.f});
  ASSERT_TRUE(run->PumpUntil([&] { return room->currentHangRoomPicData.Get() == c->Frame(0); }, 60));
  ASSERT_TRUE(driver->Tap("Panel_GalleryRoom/Root/Pick/OpenListBtn"));
  ASSERT_TRUE(pick->m_RemoveHangBtn->sceneObject()->ActiveSelf());
  ASSERT_TRUE(driver->Tap("Panel_GalleryRoom/Root/Pick/HangRoot/RemoveHangBtn"));
  EXPECT_EQ(p->GetPicNameByRoomAndPosID(kRoom, "0"), "");
  EXPECT_FALSE(FrameShows(c, 0));
  EXPECT_EQ(pick->myFinishedictureIDs.size(), 2u) << "the picture came back to the strip";
  // The data layer reports each counted attribute on its error channel; nothing else may appear there.
  for (const std::string& e : run->Errors()) EXPECT_NE(e.find("hangPicNum"), std::string::npos) << e;
}

int LiveParticleRenderers() {
  int n = 0;
  for (engine::Renderer* r : engine::Renderer::All()) n += dynamic_cast<engine::ParticleRenderer*>(r) != nullptr;
  return n;
}

// Hanging a picture bursts the room's sparkles at the frame, in the world; they fade within their lifetime, and the
// effect leaves with the room.
TEST_F(RoomTest, TheHangEffectBurstsAtTheFrameAndLeavesWithTheRoom) {
  const std::vector<std::string> ids = OrdinaryIds(2);
  ASSERT_EQ(ids.size(), 2u);
  Finish(ids);
  Player()->FinishGalleryRoomTutorial();  // a returning player: the tutorial would cover the list button
  const int before = LiveParticleRenderers();
  ASSERT_TRUE(Enter());
  RoomPicController* c = Controller();
  ASSERT_NE(c, nullptr);
  engine::Transform* walker = c->m_charactorTrans.Get();
  walker->SetLocalEulerAngles({0, 0, 0});
  c->m_charactorController->SyncUserRoate();
  walker->SetPosition({44.5f, 0, 3.f});
  ASSERT_TRUE(run->PumpUntil([&] { return room->currentHangRoomPicData.Get() == c->Frame(0); }, 60));
  ASSERT_TRUE(driver->Tap("Panel_GalleryRoom/Root/Pick/OpenListBtn"));
  ASSERT_TRUE(driver->Tap("Panel_GalleryRoom/Root/Pick/Strips/Strip1/Content/Cell"));
  ASSERT_TRUE(FrameShows(c, 0));
  engine::ParticleRenderer* sparkles = nullptr;
  for (engine::Renderer* r : engine::Renderer::All())
    if (auto* p = dynamic_cast<engine::ParticleRenderer*>(r); p && r->Visible()) sparkles = p;
  ASSERT_NE(sparkles, nullptr) << "the effect shows";
  EXPECT_EQ(sparkles->transform()->parent(), c->Frame(0)->m_obj->transform()) << "at the frame";
  ASSERT_TRUE(driver->WaitFrames(6));
  const std::size_t burst = sparkles->Current().size();
  EXPECT_GE(burst, static_cast<std::size_t>(sparkles->emitter.burst)) << "the burst and the first of the rate";
  ASSERT_TRUE(driver->Screenshot(ShotPath("room_hang_effect.png")));
  ASSERT_TRUE(driver->WaitFrames(150));
  EXPECT_TRUE(sparkles->Current().empty()) << "every sparkle faded within its lifetime";
  engine::Handle<engine::SceneObject> effect(sparkles->sceneObject());
  ASSERT_TRUE(Leave());
  ASSERT_TRUE(driver->WaitFrames(2));
  EXPECT_FALSE(effect.Get()) << "nothing of the room outlives it";
  EXPECT_EQ(LiveParticleRenderers(), before);
}

// Leaving in the middle of a wall opening runs none of its late steps on a room that is gone.
TEST_F(RoomTest, LeavingDuringAWallOpeningIsSafe) {
  const std::vector<std::string> ids = OrdinaryIds(4);
  Finish(ids);
  LV_PlayerConfigAgent* p = Player();
  for (int pos = 0; pos <= 3; ++pos) p->AddOrChangeRoomPicInfo(kRoom, std::to_string(pos), ids[pos]);
  ASSERT_TRUE(Enter());
  GalleryPickWindow* pick = GalleryPickWindow::instance.Get();
  ASSERT_NE(pick, nullptr);
  bool completed = false;
  pick->UnLockWall(1, [&] { completed = true; });
  ASSERT_TRUE(driver->WaitFrames(10));
  ASSERT_TRUE(Leave());
  ASSERT_TRUE(driver->WaitFrames(120));
  EXPECT_FALSE(completed);
  EXPECT_TRUE(p->IsWatchVideotoToUnLockGalleryWall(kRoom, "1"));
}

}  // namespace
