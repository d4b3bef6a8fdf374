#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads_analytics/LV_AdMgr.h"
#include "content/DataManager.h"
#include "content/LV_ConfigCacheMgr.h"
#include "engine/core/time.h"
#include "engine/render/render_target.h"
#include "framework/HubEvent.h"
#include "framework/UIAction.h"
#include "paint/LV_DrawMgr.h"
#include "paint/LV_DrawViewBuilder.h"
#include "paint/LV_ImgBlockSearcher.h"
#include "paint/LV_TaskMgrHost.h"
#include "paint_test_util.h"
#include "support/test_world.h"

namespace paint_test {

// A paint view (LV_DrawViewBuilder, with the session's components) in the test world, a small generated picture
// and the roads a paint screen takes: start a session, pick a colour, tap a room. The rewarded video counts as
// available while videoTokens_ > 0 (a token pays for a video at once).
class PaintSessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::CheckAndCreateFolder();
    LV_ImgBlockSearcher::Instance();
    LV_TaskMgrHost::Instance();
    LV_ConfigCacheMgr::Instance();
    engine::ScreenTarget::Get();
    AdPlayerWallet& wallet = AdPlayerWallet::Get();
    wallet.getAdToken = [this] { return videoTokens_; };
    wallet.setAdToken = [this](int v) { videoTokens_ = v; };
    wallet.showUseAdTokenTip = [] {};
    mgr_ = LV_DrawViewBuilder::Build();
    ASSERT_TRUE(mgr_);
    world_.StepFrame();
  }
  void TearDown() override { AdPlayerWallet::Get() = AdPlayerWallet::PlayerSave(); }

  void StartSession(const std::string& id = "cells") {
    mgr_->Show();
    mgr_->SetConfig(picture_, id);
    bool done = false, ok = false;
    mgr_->StartPaint([&](bool s) {
      done = true;
      ok = s;
    });
    ASSERT_TRUE(world_.PumpUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return done;
        },
        20000, 20000, "session ready"));
    ASSERT_TRUE(ok);
    ASSERT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::Ready);
  }
  void Select(int groupID) {
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = groupID; });
  }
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
  RoomPtr Room(int roomID) const { return mgr_->GetCurrentPaintTextureData()->GetRoom(roomID); }
  std::vector<RoomPtr> AllRooms() const {
    std::vector<RoomPtr> rooms;
    for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
      for (const auto& r : g->rooms) rooms.push_back(r);
    return rooms;
  }
  static double Now() { return engine::Time::Game(); }
  // Steps frames until `seconds` of game time have passed.
  void Seconds(double seconds) {
    const double until = Now() + seconds;
    while (Now() < until - 1e-9) world_.StepFrame();
  }

  testing_support::TestWorld world_;
  LV_ImageDataPtr picture_ = CellPicture(48, 48, 3, 3, 7, 4);
  LV_DrawMgr* mgr_ = nullptr;
  int videoTokens_ = 0;
};

}  // namespace paint_test
