#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "content/DataManager.h"
#include "content/LV_ConfigCacheMgr.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "framework/GameResponse.h"
#include "framework/HubEvent.h"
#include "framework/UIAction.h"
#include "paint/LV_DrawMgr.h"
#include "paint/LV_DrawViewBuilder.h"
#include "paint/LV_ImgBlockSearcher.h"
#include "paint/LV_TaskMgrHost.h"
#include "paint_test_util.h"
#include "support/test_world.h"

namespace replay_test {

// A painting session on a small generated picture, for the replays that follow it.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::CheckAndCreateFolder();
    LV_ImgBlockSearcher::Instance();
    LV_TaskMgrHost::Instance();
    LV_ConfigCacheMgr::Instance();
    engine::ScreenTarget::Get();  // the screen's own target is made on first use; it is no leak
    baseTextures_ = engine::Texture::LiveCount();
    mgr_ = LV_DrawViewBuilder::Build();
    ASSERT_TRUE(mgr_);
    world_.StepFrame();
  }

  static bool Waited() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  void StartSession(const std::string& id = "cells") {
    mgr_->Show();
    mgr_->SetConfig(picture_, id);
    bool done = false, ok = false;
    mgr_->StartPaint([&](bool s) {
      done = true;
      ok = s;
    });
    ASSERT_TRUE(world_.PumpUntil([&] { return Waited() && done; }, 20000, 20000, "session ready"));
    ASSERT_TRUE(ok);
  }
  std::vector<RoomPtr> Rooms() const {
    std::vector<RoomPtr> rooms;
    for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
      for (const auto& r : g->rooms) rooms.push_back(r);
    return rooms;
  }
  // Taps the first `count` rooms (all when negative) at their centres.
  void Paint(int count = -1) {
    const auto data = mgr_->GetCurrentPaintTextureData();
    int painted = 0;
    for (const RoomPtr& room : Rooms()) {
      if (count >= 0 && painted == count) break;
      RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = room->groupID; });
      const engine::Vector2 s = mgr_->GridPosToScreenPos(room->centerGrid % data->width, room->centerGrid / data->width);
      mgr_->OnPressUp(engine::Vector2{s.x + 1, s.y + 1});
      ++painted;
    }
  }
  void PaintToFinish() {
    Paint();
    bool finished = false;
    auto c = GameResponse::Paint::onFinishAllPaint.Connect([&](std::shared_ptr<FinishAllPaintArgs>) { finished = true; });
    ASSERT_TRUE(world_.PumpUntil([&] { return finished; }, 200));
    ASSERT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::Finished);
    mgr_->Show();  // the finish sequence hides the picture; the replays here watch it
  }

  testing_support::TestWorld world_;
  LV_ImageDataPtr picture_ = paint_test::CellPicture(48, 48, 3, 3, 7, 4);
  LV_DrawMgr* mgr_ = nullptr;
  int baseTextures_ = 0;
};

}  // namespace replay_test
