#pragma once

#include "ads_analytics/LV_AdMgr.h"
#include "engine/core/time.h"
#include "paint_view_fixture.h"

namespace paint_test {

// The paint view with the session's components, where the rewarded video counts as available while
// videoTokens_ > 0 (a token pays for a video at once).
class PaintSessionFixture : public PaintViewFixture {
 protected:
  void SetUp() override {
    StartServices();
    AdPlayerWallet& wallet = AdPlayerWallet::Get();
    wallet.getAdToken = [this] { return videoTokens_; };
    wallet.setAdToken = [this](int v) { videoTokens_ = v; };
    wallet.showUseAdTokenTip = [] {};
    OpenView();
  }
  void TearDown() override { AdPlayerWallet::Get() = AdPlayerWallet::PlayerSave(); }

  RoomPtr Room(int roomID) const { return mgr_->GetCurrentPaintTextureData()->GetRoom(roomID); }
  static double Now() { return engine::Time::Game(); }
  // Steps frames until `seconds` of game time have passed.
  void Seconds(double seconds) {
    const double until = Now() + seconds;
    while (Now() < until - 1e-9) world_.StepFrame();
  }

  int videoTokens_ = 0;
};

}  // namespace paint_test
