/*
 * Checks the painting session from its plain rules up to whole runs on a small generated picture.
 * The first tests build a progress model or call static helpers directly; the fixture tests start
 * a session through the manager, select a colour, tap rooms by screen position and step frames,
 * then compare paint events, recorded steps, saved files and uploaded pixels. Rooms belong to one
 * session's data and are looked up again by id after a restart. Tests that compare the texture
 * count step a few frames first, so that pending destruction has run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/core/destroy.h"
#include "engine/core/transform.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_format.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawCameraMgr.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_view_fixture.h"
#include "engine/io/files.h"
#include "storage/FileHelper.h"
#include "storage/PathDefine.h"
#include <filesystem>
#include "support/test_world.h"

namespace {

using R = PaintCheckResult::Result;

// ---- pure rules ----

LV_DrawTextureData ModelOf(int groups, int roomsPerGroup) {
  // Builds groups numbered from 1, with room ids running on from 0 across the groups, so
  // data.rooms[i] has id i. ModelOf(2, 2) gives rooms 0 and 1 to group 1, and rooms 2 and 3 to
  // group 2.
  LV_DrawTextureData data;
  int id = 0;
  for (int g = 1; g <= groups; ++g) {
    auto group = std::make_shared<RoomGroup>();
    group->groupID = g;
    for (int r = 0; r < roomsPerGroup; ++r) {
      auto room = std::make_shared<Room>();
      room->roomID = id++;
      room->groupID = g;
      group->Add(room);
      data.rooms.push_back(room);
    }
    data.roomGroups.push_back(group);
  }
  return data;
}

TEST(DrawRuntimeConfig, ProgressStaysBelowOneUntilTheLastRoom) {
  // 999 of 1000 would be 0.999; the model holds it at 0.998, so a picture that is almost done
  // cannot be taken for a finished one. A picture without rooms must give 0 rather than divide by
  // its room count.
  struct Case {
    int rooms, painted;
    float progress;
  } cases[] = {{1000, 999, 0.998f}, {1000, 1000, 1.0f}, {4, 1, 0.25f}, {0, 0, 0.0f}};
  for (const auto& c : cases) {
    LV_DrawTextureData data = ModelOf(c.rooms ? 1 : 0, c.rooms);
    LV_DrawRuntimeConfig model;
    model.Initialize(data);
    for (int i = 0; i < c.painted; ++i) model.OnPaintRoom(*data.rooms[i], PaintResultType::Success, {}, false);
    EXPECT_FLOAT_EQ(model.CalculateTotalPaintProgress(), c.progress) << c.rooms << " rooms, " << c.painted;
  }
}

TEST(DrawRuntimeConfig, ARepeatedSuccessChangesNothingAndTheLastRoomFinishesItsColourAfterItsEvent) {
  testing_support::TestWorld world;
  LV_DrawTextureData data = ModelOf(2, 2);
  LV_DrawRuntimeConfig model;
  model.Initialize(data);
  std::vector<std::string> events;
  auto a = GameResponse::Paint::onPaintRoom.Connect(
      [&](std::shared_ptr<PaintRoomArgs> e) { events.push_back("room " + std::to_string(e->roomID)); });
  auto b = GameResponse::Paint::onFinishRoomGroup.Connect(
      [&](std::shared_ptr<FinishRoomGroupArgs> e) { events.push_back("group " + std::to_string(e->groupID)); });
  const auto copies = model.GetRemainGroups(true);
  model.OnPaintRoom(*data.rooms[0], PaintResultType::Success, {}, true);
  model.OnPaintRoom(*data.rooms[0], PaintResultType::Success, {}, true);
  model.OnPaintRoom(*data.rooms[1], PaintResultType::Success, {}, true);
  // A wrong colour still raises a room event but finishes nothing: two rooms stay finished, and
  // group 2 is the one group that remains.
  model.OnPaintRoom(*data.rooms[2], PaintResultType::WrongColor, {}, true);
  EXPECT_EQ(events, (std::vector<std::string>{"room 0", "room 1", "group 1", "room 2"}));
  EXPECT_EQ(model.GetFinishedRooms(false).size(), 2u);
  EXPECT_EQ(copies[0]->remainRooms.size(), 2u) << "a cloned list must not follow later paints";
  EXPECT_EQ(model.GetRemainGroups(false).size(), 1u);
  // The answer tells whether that group was highlighted already: false the first time, true for
  // the repeat, and false once more after Clear.
  EXPECT_FALSE(model.OnHighlightRoomGroup(5));
  EXPECT_TRUE(model.OnHighlightRoomGroup(5));
  model.Clear();
  EXPECT_FALSE(model.OnHighlightRoomGroup(5));
}

TEST(DrawRules, ToleranceRadiusThumbnailSizesFocusScaleAndCameraFit) {
  // The radius follows the width as 102 / 1080: 720 gives 68, and 30 gives 2.83, cut to 2. A width
  // of 1440 would give 136 and is held at 102.
  for (auto [width, radius] : std::vector<std::pair<int, int>>{{1080, 102}, {720, 68}, {1440, 102}, {30, 2}})
    EXPECT_EQ(LV_DrawMgr::ToleranceRadius(width), radius) << width;
  struct Size {
    PicTextureType type;
    LV_DrawMgr::PaintSizeType shape;
    int w, h;
  } sizes[] = {{PicTextureType::Paint_Low, LV_DrawMgr::PaintSizeType::_1_1, 400, 400},
               {PicTextureType::Paint_High, LV_DrawMgr::PaintSizeType::_1_1, 1024, 1024},
               {PicTextureType::Paint_Middle, LV_DrawMgr::PaintSizeType::_1_1, 512, 512},
               {PicTextureType::Paint_Low, LV_DrawMgr::PaintSizeType::_1_2, 350, 700},
               {PicTextureType::Paint_High, LV_DrawMgr::PaintSizeType::_1_2, 700, 1400},
               {PicTextureType::Paint_Middle, LV_DrawMgr::PaintSizeType::_1_2, 256, 256}};
  // The middle size stays square for the 1:2 shape too, while the low and high ones are twice as
  // high as wide.
  for (const auto& s : sizes) {
    int w = 0, h = 0;
    LV_DrawMgr::GetPicSaveSize(s.type, s.shape, w, h);
    EXPECT_EQ(w, s.w);
    EXPECT_EQ(h, s.h);
  }
  // The scale runs from 10 for a tiny room down to 1 for a large one; a negative factor counts as
  // zero, and a factor of 80 does not take the scale below 1.
  for (auto [factor, scale] : std::vector<std::pair<float, float>>{{25, 5.5f}, {0, 10}, {80, 1}, {-3, 10}})
    EXPECT_FLOAT_EQ(LV_DrawDragMgr::FocusScaleForFactor(factor), scale) << factor;
  // The width is the same, so the taller screen needs 2400 / 1920 = 1.25. The relatively wider
  // 1536 x 2048 screen would give 0.75 and is held at 1.
  EXPECT_FLOAT_EQ(LV_DrawCameraMgr::AdaptFactor(1080, 1920, 1080, 2400), 1.25f);
  EXPECT_FLOAT_EQ(LV_DrawCameraMgr::AdaptFactor(1080, 1920, 1536, 2048), 1.0f);
}

// ---- a painting session on a small generated picture ----

// The view's own textures (the fill animation's ramp, the highlight patterns) live as long as the view: a session
// must add none to baseTextures_.
class DrawSessionThreads : public paint_test::PaintViewFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PaintViewFixture::SetUp());
    baseTextures_ = engine::Texture::LiveCount();
  }

  int baseTextures_ = 0;
};

TEST_F(DrawSessionThreads, TapVerdictsInOrderAndTheToleranceSearch) {
  StartSession();
  const auto data = mgr_->GetCurrentPaintTextureData();
  ASSERT_GE(data->roomGroups.size(), 2u);
  const RoomPtr a = data->roomGroups[0]->rooms[0];
  const RoomPtr b = data->roomGroups[1]->rooms[0];
  int events = 0;
  auto c = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs>) { ++events; });

  EXPECT_EQ(mgr_->_PreClickToPaint(ScreenOf(a)).result, R::NoSelectedGroup);
  mgr_->DoClickToPaint(ScreenOf(a), false);
  EXPECT_EQ(events, 0) << "no colour selected: nothing is raised";
  EXPECT_EQ(mgr_->CheckPaintPos({-1, 10}).result, R::NotHit);

  Select(a->groupID);
  EXPECT_EQ(mgr_->CheckPaintPos(ScreenOf(b)).result, R::WrongColor);
  // A line pixel beside room a is no room, but the search around it finds a room of the selected colour.
  const int w = data->width;
  int lineX = -1, lineY = -1;
  // centerGrid is row * width + column. The walk goes right from the room's centre along its row
  // to the first pixel that belongs to no room, and stays inside the picture; if there is none,
  // the assertion below ends the test.
  for (int dx = 1; dx < w && lineX < 0; ++dx) {
    const int x = a->centerGrid % w + dx, y = a->centerGrid / w;
    if (x < w && !mgr_->paintProcessor().FindPaintTargetRoom(x, y)) lineX = x, lineY = y;
  }
  ASSERT_GE(lineX, 0);
  EXPECT_EQ(mgr_->CheckPaintRoom(lineX, lineY).result, R::NotFindRoom);
  const engine::Vector2 onLine = mgr_->GridPosToScreenPos(lineX, lineY);
  const PaintCheckResult found = mgr_->_PreClickToPaint({onLine.x + 1, onLine.y + 1});
  EXPECT_EQ(found.result, R::Success);
  ASSERT_TRUE(found.room);
  EXPECT_EQ(found.room->groupID, a->groupID);
  // The order matters: the second tap on room a is AlreadyPaint only because the tap before it
  // succeeded. All three taps raise a room event, but only the successful one adds a recorded
  // step.
  const struct {
    RoomPtr room;
    R verdict;
    size_t steps;
  } taps[] = {{b, R::WrongColor, 0}, {a, R::Success, 1}, {a, R::AlreadyPaint, 1}};
  int expectedEvents = 0;
  for (const auto& t : taps) {
    EXPECT_EQ(mgr_->_PreClickToPaint(ScreenOf(t.room)).result, t.verdict);
    mgr_->OnPressUp(ScreenOf(t.room));
    EXPECT_EQ(events, ++expectedEvents);
    EXPECT_EQ(mgr_->recorder().steps().size(), t.steps);
  }
  EXPECT_TRUE(mgr_->IsPaintDirty());

  // The next frame uploads only the painted room's columns, and the device image then matches the CPU pixels.
  world_.StepFrame();
  const PaintTexture* paint = mgr_->paintProcessor().GetPaintTextureObject();
  ASSERT_TRUE(paint);
  const auto upload = paint->lastUpload();
  EXPECT_EQ(upload.x, a->bounds.left);
  // Bounds include both edges, hence the + 1: columns 3 to 7 are 5 wide.
  EXPECT_EQ(upload.width, a->bounds.right - a->bounds.left + 1);
  EXPECT_LT(upload.width, data->width);
  EXPECT_EQ(upload.y, a->bounds.down);
  EXPECT_EQ(upload.height, a->bounds.up - a->bounds.down + 1);
  const engine::TextureImage device = paint->GetTexture()->deviceImage();
  const auto cpu = paint->GetTexture()->GetRawTextureData();
  const size_t bytes = static_cast<size_t>(device.width) * device.height * engine::pixel::BytesPerPixel(device.format);
  // Guards the memcmp, which reads that many bytes from both images. Comparing the whole image,
  // not just the uploaded rectangle, shows that the partial upload left nothing outdated
  // elsewhere.
  ASSERT_GE(cpu.size(), bytes);
  EXPECT_EQ(std::memcmp(device.data, cpu.data(), bytes), 0);
  mgr_->ResetPaint();
}

TEST_F(DrawSessionThreads, FinishTimelineSaveRestoreAndNoTextureLeak) {
  StartSession();
  auto data = mgr_->GetCurrentPaintTextureData();
  std::vector<std::string> timeline;
  // The pump loop further down advances frame; the two marks measure how many frames lie between
  // the pre-finish event and the Finished state. If Finished were never seen, finishedFrame would
  // stay at -1 and the distance check would fail too.
  int frame = 0, preFrame = -1, finishedFrame = -1;
  auto c1 = GameResponse::Paint::onPreFinishAllPaint.Connect([&](std::shared_ptr<PreFinishAllPaintArgs>) {
    timeline.push_back("pre");
    preFrame = frame;
  });
  auto c2 = GameResponse::Paint::onSavePaintedData.Connect(
      [&](std::shared_ptr<SavePaintedDataArgs> e) { timeline.push_back(e->isFinishPaint ? "save finished" : "save"); });
  auto c3 = GameResponse::Paint::onFinishAllPaint.Connect(
      [&](std::shared_ptr<FinishAllPaintArgs>) { timeline.push_back("finish"); });

  // Half the rooms, then leave: one progress file and three thumbnails.
  std::vector<RoomPtr> rooms;
  for (const auto& g : data->roomGroups)
    for (const auto& r : g->rooms) rooms.push_back(r);
  const size_t half = rooms.size() / 2;
  for (size_t i = 0; i < half; ++i) {
    Select(rooms[i]->groupID);
    mgr_->OnPressUp(ScreenOf(rooms[i]));
  }
  mgr_->uiAgent().ExitPaint();
  EXPECT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::None);
  EXPECT_EQ(timeline, std::vector<std::string>{"save"});
  auto saved = FileHelper::LoadPicSaveData("cells");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->record.steps.size(), half);
  for (auto [type, size] : std::vector<std::pair<PicTextureType, int>>{
           {PicTextureType::Paint_Low, 400}, {PicTextureType::Paint_High, 1024}, {PicTextureType::Paint_Middle, 512}}) {
    auto tex = DataManager::LoadPictureImmediateNotCache("cells", type);
    ASSERT_TRUE(tex) << ToString(type);
    EXPECT_EQ(tex->width(), size);
    // Loaded past the cache, so the test has to release it itself; left alive, it would show in
    // the texture count at the end.
    tex->Destroy();
  }

  // Again: the steps come back silently and painting continues to the end.
  int restoreEvents = 0;
  auto c4 = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs>) { ++restoreEvents; });
  StartSession();
  EXPECT_EQ(restoreEvents, 0);
  EXPECT_EQ(mgr_->recorder().steps().size(), half);
  EXPECT_FALSE(mgr_->IsPaintDirty());
  EXPECT_FALSE(mgr_->CheckSave().due);
  EXPECT_EQ(timeline.size(), 1u) << "a restored, unpainted picture is not saved again";
  data = mgr_->GetCurrentPaintTextureData();
  for (size_t i = half; i < rooms.size(); ++i) {
    // The rooms collected earlier belong to the first session's data, so only their ids are used
    // to find the current ones.
    RoomPtr room = data->GetRoom(rooms[i]->roomID);
    Select(room->groupID);
    mgr_->OnPressUp(ScreenOf(room));
  }
  // Progress is 1 right after the last tap, while the finishing events need frames to play out, so
  // the pump below waits for the last of them.
  EXPECT_FLOAT_EQ(mgr_->GetCurrentRuntimeData()->CalculateTotalPaintProgress(), 1.0f);
  ASSERT_TRUE(world_.PumpUntil(
      [&] {
        ++frame;
        if (finishedFrame < 0 && mgr_->CurrentState() == LV_DrawMgr::State::Finished) finishedFrame = frame;
        return timeline.back() == "finish";
      },
      200));
  EXPECT_EQ(timeline, (std::vector<std::string>{"save", "pre", "save finished", "finish"}));
  EXPECT_GE(finishedFrame - preFrame, 2);
  mgr_->uiAgent().ExitPaint();
  EXPECT_EQ(timeline.size(), 4u) << "leaving a finished picture saves nothing more";
  // Unused cached textures and pooled render targets would still count as live, so both are let go
  // before the comparison; the frames let pending destruction run.
  LV_ConfigCacheMgr::Instance()->ReleaseAllUnusedTextures();
  engine::RenderTarget::ClearTemporaryPool();  // pooled render targets are reused, not leaked
  world_.StepFrames(3);
  EXPECT_EQ(engine::Texture::LiveCount(), baseTextures_);
}

// The paint events hand out the progress model as a shared owner: a handler may keep it past its session and past
// the manager, and then reads the ended session's last state.
TEST_F(DrawSessionThreads, AKeptProgressModelOutlivesItsSessionAndItsManager) {
  std::shared_ptr<const IPaintRuntimeData> kept, fromTap;
  auto c1 = GameResponse::Paint::onPaintInitFinish.Connect(
      [&](std::shared_ptr<PaintInitFinishArgs> e) { kept = e->runtimeData; });
  auto c2 =
      GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs> e) { fromTap = e->runtimeData; });
  StartSession();
  world_.StepFrame();  // the start event comes a frame after the session is ready
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept, mgr_->GetCurrentRuntimeData());
  const RoomPtr room = AllRooms().front();
  Paint(room);
  EXPECT_EQ(fromTap, kept) << "one model for the whole session";
  const float progress = kept->CalculateTotalPaintProgress();
  const size_t remaining = kept->GetRemainRooms(false).size();
  ASSERT_GT(progress, 0.0f);

  mgr_->ResetPaint();
  EXPECT_EQ(mgr_->GetCurrentRuntimeData(), nullptr);
  EXPECT_EQ(kept->GetFinishedRooms(false).size(), 1u) << "a reset leaves the kept model as the session ended";
  EXPECT_FLOAT_EQ(kept->CalculateTotalPaintProgress(), progress);

  kept.reset();  // the next start event hands over the new session's model
  // An owner of the first model stays alive across the restart, so the new model cannot be given
  // the same address and comparing the pointers means something.
  auto previous = fromTap;
  StartSession();
  world_.StepFrame();
  ASSERT_TRUE(kept);
  EXPECT_NE(kept, previous) << "a new session gets a new model";
  EXPECT_TRUE(kept->GetFinishedRooms(false).empty());
  EXPECT_EQ(previous->GetFinishedRooms(false).size(), 1u);
  EXPECT_EQ(previous->GetRemainRooms(false).size(), remaining);

  // The drag controller sits on a parent and outlives the manager: its callbacks reach the manager by handle.
  const engine::Handle<LV_DrawDragMgr> drag = mgr_->dragCtrl();
  ASSERT_TRUE(drag);
  // The controller must sit on another object; on the manager's own it would be destroyed along
  // with it, and the calls at the end could not be made.
  ASSERT_NE(drag->sceneObject(), mgr_->sceneObject());
  engine::Destroy(mgr_->sceneObject());
  // Cleared before the destroy pass runs, so the fixture is not left with a pointer to a destroyed
  // manager.
  mgr_ = nullptr;
  world_.StepFrame();  // the manager's memory is gone after this frame's destroy pass
  EXPECT_FLOAT_EQ(previous->CalculateTotalPaintProgress(), progress);
  EXPECT_FALSE(kept->IsWallpaper()) << "a model whose manager is gone answers without it";
  ASSERT_TRUE(drag);
  // Both callbacks lead to the manager; they must return quietly now that it is gone.
  drag->onPressUp(engine::Vector2{10, 10});
  drag->onAfterUpdate(true);
}

TEST_F(DrawSessionThreads, StartsThatRefuseAnswerAndAResetStopsProcessing) {
  mgr_->SetConfig(picture_, "cells");
  std::vector<bool> answers;
  mgr_->StartPaint([&](bool ok) { answers.push_back(ok); });
  mgr_->StartPaint([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false}) << "the second start refuses at once";
  mgr_->ResetPaint();
  EXPECT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::None);
  // Gives work begun by the cancelled start ample time to end. Its callback must stay silent and
  // the state must not leave None, so the answer count remains 1, from the refused start.
  for (int i = 0; i < 300; ++i) {
    Waited();
    world_.StepFrame();
  }
  EXPECT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::None);
  EXPECT_EQ(answers.size(), 1u);
  world_.StepFrames(3);
  EXPECT_EQ(engine::Texture::LiveCount(), baseTextures_);
}

TEST_F(DrawSessionThreads, GestureThresholdsClampAndTheResetViewButton) {
  StartSession();
  LV_DrawDragMgr* drag = mgr_->dragCtrl();
  ASSERT_TRUE(drag);
  int taps = 0;
  // Replaces the callback that leads to the manager, so taps are counted here and paint nothing.
  drag->onPressUp = [&](engine::Vector2) { ++taps; };
  drag->moveInfo.maxMoveSpeed = 20;
  drag->moveInfo.moveDamping = 1000;
  struct Case {
    float distance;
    int framesHeld;
    int taps;
    bool fling;
  } cases[] = {{49, 1, 1, false}, {50, 1, 0, true}, {50, 30, 0, false}};
  // 49 pixels is still a tap and 50 is a drag. A drag flings only if it is released quickly: one
  // frame is quick enough, 30 frames are not. The reset clears the fling of the middle case before
  // the last one starts.
  for (const auto& c : cases) {
    drag->DoReset();
    taps = 0;
    // The fields are pressed, released, over the UI, position and finger count, as the calls in
    // these tests use them.
    drag->Recognise({true, false, false, {500, 900}, 1});
    world_.StepFrames(c.framesHeld);
    drag->Recognise({false, true, false, {500 + c.distance, 900}, 1});
    EXPECT_EQ(taps, c.taps) << c.distance;
    EXPECT_EQ(drag->IsMoving(), c.fling) << c.distance << " held " << c.framesHeld;
  }
  // A press over the UI is not tracked.
  taps = 0;
  drag->Recognise({true, false, true, {500, 900}, 1});
  drag->Recognise({false, true, false, {500, 900}, 1});
  EXPECT_EQ(taps, 0);

  drag->DoReset();
  drag->transform()->SetPosition({100, 0, 0});
  drag->ClampPosition();
  // The limit grows with the scale: 5.5 at scale 1, and 5.5 x 2 = 11 at scale 2.
  EXPECT_FLOAT_EQ(drag->transform()->position().x, 5.5f);
  drag->ApplyScale({2, 2, 2});
  drag->transform()->SetPosition({100, 0, 0});
  drag->ClampPosition();
  EXPECT_FLOAT_EQ(drag->transform()->position().x, 11.0f);

  std::vector<bool> shown;
  auto c = GameResponse::Paint::onNeedShowOrHideResetViewButton.Connect(
      [&](NeedShowOrHideResetViewButtonArgs a) { shown.push_back(a.isShow); });
  // 3 itself already shows the button and 2.9 hides it again; the frames in between let the
  // controller notice each change.
  drag->ApplyScale({3, 3, 3});
  world_.StepFrames(3);
  drag->ApplyScale({2.9f, 2.9f, 2.9f});
  world_.StepFrames(3);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  mgr_->ResetPaint();
}

TEST_F(DrawSessionThreads, AFailedProgressWriteKeepsTheDirtyFlagAndTheNextSavePointRetries) {
  StartSession();
  const RoomPtr room = mgr_->GetCurrentPaintTextureData()->roomGroups[0]->rooms[0];
  Select(room->groupID);
  mgr_->OnPressUp(ScreenOf(room));
  ASSERT_TRUE(mgr_->IsSaveDataDirty());
  int saves = 0;
  auto c = GameResponse::Paint::onSavePaintedData.Connect([&](std::shared_ptr<SavePaintedDataArgs>) { ++saves; });
  // The save folder is taken by a file: the write fails.
  const std::filesystem::path folder = std::filesystem::path(PathDefine::GetPicSaveDataPath("cells")).parent_path();
  std::filesystem::remove_all(folder);
  {
    std::FILE* f = std::fopen(folder.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  world_.ExpectLog(engine::LogType::Warning, "");
  world_.ExpectLog(engine::LogType::Error, "");
  // Fails because the record's parent path is now a plain file. The dirty flag must survive, as it
  // is what lets the next CheckSave try again.
  const PaintSaveResult failed = mgr_->CheckSave();
  EXPECT_FALSE(failed.ok());
  EXPECT_FALSE(failed.progressWritten);
  EXPECT_TRUE(mgr_->IsSaveDataDirty());
  EXPECT_EQ(saves, 0) << "a failed write is not reported as a save";
  std::filesystem::remove(folder);
  std::filesystem::create_directories(folder);
  const PaintSaveResult saved = mgr_->CheckSave();
  EXPECT_TRUE(saved.ok());
  EXPECT_EQ(saved.thumbnailsWritten, 3);
  EXPECT_FALSE(mgr_->IsSaveDataDirty());
  EXPECT_EQ(saves, 1);
  ASSERT_TRUE(FileHelper::LoadPicSaveData("cells"));
  mgr_->ResetPaint();
}

TEST_F(DrawSessionThreads, ARecordThatRepeatsRoomsIsRestoredOnceAndOnlyTheNextRealSaveWritesItClean) {
  StartSession();
  std::vector<RoomPtr> rooms;
  for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
    for (const auto& r : g->rooms) rooms.push_back(r);
  // Three rooms are painted first, and a fourth must be left for the real tap later on.
  ASSERT_GE(rooms.size(), 4u);
  for (int i = 0; i < 3; ++i) Paint(rooms[i]);
  mgr_->uiAgent().ExitPaint();

  // The stored record repeats its rooms many times over, interleaved.
  std::optional<PictureSaveData> save = FileHelper::LoadPicSaveData("cells");
  ASSERT_TRUE(save);
  // A copy, so appending to the stored steps below neither changes nor invalidates it.
  const std::vector<StepInfo> clean = save->record.steps;
  // Cycles through the three steps, giving 3 + 20000 = 20003 entries. On restore the first
  // occurrence of each room is kept, in its order, and the other 20000 are dropped.
  for (int copy = 0; copy < 20000; ++copy) save->record.steps.push_back(clean[copy % 3]);
  ASSERT_FALSE(FileHelper::SavePicData(save.value()).empty());
  // A file that cannot be read comes back as empty bytes. The assertion on the thumbnail makes
  // sure that two empty results cannot pass for an unchanged file later.
  auto bytesOf = [](const std::string& path) { return engine::files::ReadAllBytes(path).value_or(engine::Bytes{}); };
  const std::string recordPath = PathDefine::GetPicSaveDataPath("cells");
  const std::string thumbPath = PathDefine::GetPicTexturePath("cells", PicTextureType::Paint_Low, false);
  const engine::Bytes storedRecord = bytesOf(recordPath), storedThumb = bytesOf(thumbPath);
  ASSERT_FALSE(storedThumb.empty());

  int paintEvents = 0, saves = 0;
  auto c1 = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs>) { ++paintEvents; });
  auto c2 = GameResponse::Paint::onSavePaintedData.Connect([&](std::shared_ptr<SavePaintedDataArgs>) { ++saves; });
  StartSession();
  ASSERT_EQ(mgr_->recorder().steps().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mgr_->recorder().steps()[i].roomID, clean[i].roomID) << i;
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning, "20000 of 20003 steps dropped"));

  // The restore alone writes nothing, renders no thumbnail and raises no save.
  EXPECT_FALSE(mgr_->CheckSave().due);
  EXPECT_EQ(paintEvents, 0);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(bytesOf(recordPath), storedRecord);
  EXPECT_EQ(bytesOf(thumbPath), storedThumb);

  // A real tap, then a save: the stored record is the clean one plus the new room.
  RoomPtr next = mgr_->GetCurrentPaintTextureData()->GetRoom(rooms[3]->roomID);
  Paint(next);
  // The new step makes the save due; the record is then written from the three restored steps plus
  // this one, so the repeats vanish from the file.
  EXPECT_TRUE(mgr_->CheckSave().ok());
  EXPECT_EQ(saves, 1);
  save = FileHelper::LoadPicSaveData("cells");
  ASSERT_TRUE(save);
  ASSERT_EQ(save->record.steps.size(), 4u);
  EXPECT_EQ(save->record.steps[3].roomID, next->roomID);
  mgr_->ResetPaint();
}

}  // namespace
