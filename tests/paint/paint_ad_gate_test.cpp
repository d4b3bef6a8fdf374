#include <gtest/gtest.h>

#include <vector>

#include "content/catalogue/DataHelper.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawHint.h"
#include "paint/session/PaintAdGate.h"
#include "paint_session_fixture.h"
#include "support/empty_data_registry.h"

namespace {

TEST(PaintAdGateNeutral, NoAdIsReadyAndAVideoAskedForAnywayEndsWithoutItsReward) {
  PaintAdGate gate = PaintAdGate::Neutral();
  EXPECT_FALSE(gate.canWatchVideo());
  std::vector<bool> answers;
  gate.watchVideo([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false}) << "the caller hears back once, without the reward";
  gate.watchVideo(nullptr);  // no callback is no fault
  gate.videoOffered(PaintVideoOffer::HintPopup);
  gate.hintPopupVideo(PaintHintVideoOutcome::Rewarded);
  gate.afterPaintExit();
}

// A painting session whose world has no services behind the gate (the neutral one): a video is never offered as
// ready, even with a token in the wallet that the ad front would spend on one.
class PaintAdGateThreads : public paint_test::PaintSessionFixture {
 protected:
  void SetUp() override {
    PaintSessionFixture::SetUp();
    hint_ = mgr_->sceneObject()->GetComponent<LV_DrawHint>();
    ASSERT_TRUE(hint_);
    hints_ =
        GameResponse::Paint::onPaintHint.Connect([this](std::shared_ptr<PaintHintArgs> a) { events_.push_back(*a); });
  }
  LV_DrawHint* hint_ = nullptr;
  std::vector<PaintHintArgs> events_;
  engine::ScopedConnection hints_;
};

TEST_F(PaintAdGateThreads, WithoutTheServicesNoVideoPlaysAndNoHintIsGranted) {
  ASSERT_TRUE(testing_support::LoadEmptyDataRegistry(world_));
  // The empty registry does not know the picture: processing decodes the file's own line art.
  world_.ExpectLog(engine::LogType::Error, "LoadPicture failed! picNameID = cells");
  DataHelper::SetAwardHintCount(1, true);
  StartSession();
  videoTokens_ = 1;
  PaintAdGate::Get() = PaintAdGate::Neutral();

  std::vector<bool> answers;
  RaiseEvent(UIEventAction::onPopVideoClick, [&](PopVideoClickArgs& a) {
    a.count = 3;
    a.onPlayVideo = [&](bool ok) { answers.push_back(ok); };
  });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 1);

  RoomPtr room;
  for (const auto& g : mgr_->GetCurrentPaintTextureData()->roomGroups)
    if (!room && !g->rooms.empty()) room = hint_->FindHintRoom(g->groupID);
  ASSERT_TRUE(room);
  hint_->_DoHintByWatchAD(room, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_TRUE(events_.empty()) << "no hint without a video";
  EXPECT_EQ(videoTokens_, 1) << "the ad front was never asked";
  mgr_->ResetPaint();
}

}  // namespace
