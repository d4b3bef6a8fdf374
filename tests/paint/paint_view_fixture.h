#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/render/render_target.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint_test_util.h"
#include "support/test_world.h"

namespace paint_test {

// The paint view (LV_DrawViewBuilder) in the test world on a small generated picture, and the roads a paint screen
// takes: start a session, pick a colour, tap a room. A fixture that needs more before the view is built calls
// StartServices() and OpenView() itself.
class PaintViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    StartServices();
    OpenView();
  }

  // What the view finds when it is built: the data folders, the room search, the task host, the texture cache.
  static void StartServices() {
    DataManager::CheckAndCreateFolder();
    LV_ImgBlockSearcher::Instance();
    LV_TaskMgrHost::Instance();
    LV_ConfigCacheMgr::Instance();
    engine::ScreenTarget::Get();  // the screen's own target is made on first use; it is no leak
  }
  // Builds the view and steps the frame whose Start hooks record the initial view.
  void OpenView() {
    mgr_ = LV_DrawViewBuilder::Build();
    ASSERT_TRUE(mgr_);
    world_.StepFrame();
  }

  // The processing runs on the task host's thread: every frame lets a little real time pass.
  static bool Waited() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  void StartSession(const std::string& id = "cells") { StartSession(picture_, id); }
  void StartSession(const LV_ImageDataPtr& picture, const std::string& id) {
    mgr_->Show();
    mgr_->SetConfig(picture, id);
    bool done = false, ok = false;
    mgr_->StartPaint([&](bool s) {
      done = true;
      ok = s;
    });
    ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, 20000, "session ready"));
    ASSERT_TRUE(ok);
    ASSERT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::Ready);
  }
  void Select(int groupID) {
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = groupID; });
  }
  // A screen point just inside the room's centre pixel.
  engine::Vector2 ScreenOf(const RoomPtr& room) {
    const int w = mgr_->GetCurrentPaintTextureData()->width;
    const engine::Vector2 s = mgr_->GridPosToScreenPos(room->centerGrid % w, room->centerGrid / w);
    return engine::Vector2{s.x + 1, s.y + 1};
  }
  // Picks the room's colour and taps the room, as a player would.
  void Paint(const RoomPtr& room) {
    Select(room->groupID);
    mgr_->OnPressUp(ScreenOf(room));
  }
  std::vector<RoomPtr> AllRooms() const {
    std::vector<RoomPtr> rooms;
    for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
      for (const auto& r : g->rooms) rooms.push_back(r);
    return rooms;
  }

  testing_support::TestWorld world_;
  LV_ImageDataPtr picture_ = CellPicture(48, 48, 3, 3, 7, 4);
  LV_DrawMgr* mgr_ = nullptr;
};

}  // namespace paint_test
