#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "framework/hubs/GameResponse.h"
#include "paint_view_fixture.h"

namespace replay_test {

// A painting session on a small generated picture, for the replays that follow it. baseTextures_ counts the
// textures alive before the view was built.
class SessionFixture : public paint_test::PaintViewFixture {
 protected:
  void SetUp() override {
    StartServices();
    baseTextures_ = engine::Texture::LiveCount();
    OpenView();
  }

  // Taps every room at its centre and waits for the finish.
  void PaintToFinish() {
    for (const RoomPtr& room : AllRooms()) Paint(room);
    bool finished = false;
    auto c =
        GameResponse::Paint::onFinishAllPaint.Connect([&](std::shared_ptr<FinishAllPaintArgs>) { finished = true; });
    ASSERT_TRUE(world_.PumpUntil([&] { return finished; }, 200));
    ASSERT_EQ(mgr_->CurrentState(), LV_DrawMgr::State::Finished);
    mgr_->Show();  // the finish sequence hides the picture; the replays here watch it
  }

  int baseTextures_ = 0;
};

}  // namespace replay_test
