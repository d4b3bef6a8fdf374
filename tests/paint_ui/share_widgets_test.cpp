// The share and remove-mark widgets and their popups, placed from their templates on the started app.
#include <gtest/gtest.h>

#include <string>

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/app_flow_fixture.h"
#include "engine/core/destroy.h"
#include "engine/io/templates.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "paint_ui/detail/DetailSharePanel.h"
#include "paint_ui/share/RemoveMarkRoot.h"
#include "paint_ui/share/ShareRoot.h"
#include "paint_ui/windows/Panel_RemoveMark.h"
#include "paint_ui/windows/Panel_ShareTip.h"
#include "support/ui_test_driver.h"

namespace {

using app_flow_test::AppFlowTest;

constexpr const char* kPic = "animal_lion_2";

// Starts every test on the running app with the screen cleared. The widgets are placed by hand,
// without the panels that normally hold them, so a test calls their set-up and show methods
// itself.
class ShareWidgetsTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // The base class may have skipped or failed, and run_ must not be used then.
    if (IsSkipped() || HasFatalFailure()) return;
    driver_ = std::make_unique<testing_support::UiTestDriver>(*run_);
    Clear();
  }
  template <class T>
  T* Place(const char* templatePath) {
    // The new object hangs under the window root like a real widget. The result is null if the
    // template is missing or has no such component, which is why each test asserts on it.
    engine::SceneObject* o = engine::Templates::Instantiate(templatePath, windows_->Root()->transform());
    return o ? o->GetComponent<T>() : nullptr;
  }
  std::unique_ptr<testing_support::UiTestDriver> driver_;
};

TEST_F(ShareWidgetsTest, ShareRootFoldsOutAndFoldsInAfterAButtonTap) {
  ShareRoot* root = Place<ShareRoot>("UI/Common/ShareRoot");
  ASSERT_NE(root, nullptr);
  root->InitShareRoot();
  // The resting height, read before anything moves. All later positions are measured from it, so
  // the test does not depend on the template's layout.
  const float y = root->transform()->localPosition().y;
  root->Hide();
  root->OpenTween("");  // no picture: nothing opens
  EXPECT_FALSE(root->sceneObject()->ActiveSelf());

  root->OpenTween(kPic);
  EXPECT_TRUE(root->sceneObject()->ActiveSelf());
  EXPECT_NEAR(root->transform()->localScale().x, 0.f, 1e-4f);
  // The opening starts at scale 0 and moveDis below the resting place, and is checked here before
  // the first frame has moved it.
  EXPECT_NEAR(root->transform()->localPosition().y, y - root->moveDis, 1e-3f);
  // 15 frames are 0.25 s, so the 0.2 s tween has ended with a little to spare.
  ASSERT_TRUE(driver_->WaitFrames(15));  // 0.2 s
  EXPECT_NEAR(root->transform()->localScale().x, 1.f, 1e-3f);
  EXPECT_NEAR(root->transform()->localPosition().y, y, 1e-3f);
  EXPECT_FALSE(root->isOpening());

  root->sharePictureBtn->on_click.Raise();  // the share answers "not available": the fold does not wait for it
  // 8 frames are 0.13 s, still inside the button's own 0.2 s.
  ASSERT_TRUE(driver_->WaitFrames(8));
  EXPECT_TRUE(root->sceneObject()->ActiveSelf()) << "the button's own tween runs first";
  // Together with the 8 frames before, 22 frames or 0.37 s have passed, more than the 0.3 s both
  // tweens need.
  ASSERT_TRUE(driver_->WaitFrames(14));  // 0.2 s of the button, 0.1 s of the fold
  EXPECT_FALSE(root->sceneObject()->ActiveSelf());
  // Folding in goes to twice moveDis below the resting place, not back to the point where the
  // opening began.
  EXPECT_NEAR(root->transform()->localPosition().y, y - 2 * root->moveDis, 1e-3f);
}

TEST_F(ShareWidgetsTest, RemoveMarkRootShowsOnlyWithAVideoAndTheWatermark) {
  RemoveMarkRoot* root = Place<RemoveMarkRoot>("UI/Common/RemoveMarkRoot");
  ASSERT_NE(root, nullptr);
  // The function is static and shared by the whole process. It is kept here and put back at the
  // end, because the replacement refers to a local variable of this test.
  const auto savedAllow = LV_AdMgr::allowShowVideoADFunc;
  bool video = true;
  LV_AdMgr::allowShowVideoADFunc = [&video] { return video; };
  AdPlayerWallet::Get().setAdToken(1);  // a held token counts as a video to watch
  root->SetRemoveMarkRootActive(true, kPic);
  EXPECT_TRUE(root->isShown());
  // The wiggle does not have to run from the first frame, so it is given 40 frames, about 0.67 s,
  // to start.
  ASSERT_TRUE(driver_->WaitFrames(40));
  EXPECT_TRUE(root->isWiggling());
  root->SetRemoveMarkRootActive(false, kPic);
  EXPECT_FALSE(root->isShown());
  EXPECT_FALSE(root->isWiggling());

  video = false;
  // The token has to go as well as the video, since either could otherwise count as something to
  // watch.
  AdPlayerWallet::Get().setAdToken(0);
  root->SetRemoveMarkRootActive(true, kPic);
  EXPECT_FALSE(root->isShown()) << "no video to watch";
  video = true;
  AdPlayerWallet::Get().setAdToken(1);
  root->SetRemoveMarkRootActive(true, kPic);
  ASSERT_TRUE(root->isShown());
  // The event reaches the widget whichever picture it is about, so the widget has to compare the
  // id with its own before it hides.
  RaiseEvent(GameResponse::Data::onPicWatermarkRemoved, [](PicWatermarkRemovedArgs& a) { a.picNameID = "other"; });
  EXPECT_TRUE(root->isShown()) << "another picture's watermark";
  RaiseEvent(GameResponse::Data::onPicWatermarkRemoved, [](PicWatermarkRemovedArgs& a) { a.picNameID = kPic; });
  EXPECT_FALSE(root->isShown());
  LV_AdMgr::allowShowVideoADFunc = savedAllow;
}

TEST_F(ShareWidgetsTest, TheFirstRemoveMarkPopupStartsTickedAndItsVideoSkipsThePopupLater) {
  // Both flags are set to the state of a player who has never seen the popup, so the test does not
  // depend on stored preferences.
  GamePrefs::SetBool(GamePrefsKey::IsFirstShowRemoveMarkPanel, false);
  GamePrefs::SetBool(GamePrefsKey::IsHideWatchAdRemoveMark, false);
  AdPlayerWallet::Get().setAdToken(1);
  RemoveMarkRoot* root = Place<RemoveMarkRoot>("UI/Common/RemoveMarkRoot");
  ASSERT_NE(root, nullptr);
  root->SetRemoveMarkRootActive(true, kPic);
  ASSERT_TRUE(root->isShown());
  ASSERT_TRUE(driver_->WaitFrames(2));
  root->btn->on_click.Raise();
  ASSERT_TRUE(driver_->WaitShown("Panel_RemoveMark"));
  auto* popup = dynamic_cast<Panel_RemoveMark*>(windows_->FindWindow("Panel_RemoveMark"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsHideWatchAdRemoveMark);
  EXPECT_TRUE(popup->remindImg->sceneObject()->ActiveSelf());
  // The flag turns true once the popup has been shown, so true means that the first time is over.
  EXPECT_TRUE(GamePrefs::GetBool(GamePrefsKey::IsFirstShowRemoveMarkPanel, false));
  // Gives the popup time to finish opening before the first tap on it.
  ASSERT_TRUE(driver_->WaitFrames(40));
  ASSERT_TRUE(driver_->Tap("Panel_RemoveMark/Root/Bg/remindBtn"));  // untick, tick again
  EXPECT_FALSE(popup->remindImg->sceneObject()->ActiveSelf());
  ASSERT_TRUE(driver_->Tap("Panel_RemoveMark/Root/Bg/remindBtn"));
  EXPECT_TRUE(popup->remindImg->sceneObject()->ActiveSelf());
  // Emptied so that the comparison below sees only what the video button asks for.
  requests.clear();
  ASSERT_TRUE(driver_->Tap("Panel_RemoveMark/Root/Bg/watchVideoBtn"));
  EXPECT_EQ(requests, std::vector<std::string>{std::string("remove mark ") + kPic});
  // The tick is stored when the video button is tapped; the toggling before it ended ticked.
  EXPECT_TRUE(GamePrefs::GetBool(GamePrefsKey::IsHideWatchAdRemoveMark, false));
  ASSERT_TRUE(driver_->WaitHidden("Panel_RemoveMark"));
  // Later taps go straight to the video.
  requests.clear();
  shown.clear();
  root->btn->on_click.Raise();
  // The same request as from the popup, and it is there right after the tap, with no window in
  // between.
  EXPECT_EQ(requests, std::vector<std::string>{std::string("remove mark ") + kPic});
  EXPECT_FALSE(IsShown("Panel_RemoveMark"));
}

TEST_F(ShareWidgetsTest, ShareTipWithoutHandlersStaysAndWithThemCallsAndCloses) {
  auto* tip = dynamic_cast<Panel_ShareTip*>(windows_->ShowWindow("Panel_ShareTip"));
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(driver_->WaitShown("Panel_ShareTip"));
  ASSERT_TRUE(driver_->WaitFrames(40));
  // No handler is set yet. Both taps must go through without calling anything, and the popup must
  // stay open.
  ASSERT_TRUE(driver_->Tap("Panel_ShareTip/Root/panel/btn_sharePhoto"));
  ASSERT_TRUE(driver_->Tap("Panel_ShareTip/Root/panel/btn_shareVideo"));
  EXPECT_TRUE(IsShown("Panel_ShareTip"));
  int videos = 0;
  // Only the video handler is set, which is enough for its own button to call it and close the
  // popup.
  tip->shareVideoHandler = [&videos] { ++videos; };
  ASSERT_TRUE(driver_->Tap("Panel_ShareTip/Root/panel/btn_shareVideo"));
  EXPECT_EQ(videos, 1);
  EXPECT_FALSE(IsShown("Panel_ShareTip"));
}

// The button's state and its movement are checked apart: isFoldedOut() changes with the tap
// itself, while the scale needs the frames of the tween to reach 1.
TEST_F(ShareWidgetsTest, DetailSharePanelFoldsOutAndBackOnItsShareButton) {
  DetailSharePanel* share = Place<DetailSharePanel>("UI/Common/DetailSharePanel");
  ASSERT_NE(share, nullptr);
  share->Init();
  share->Show(false);
  EXPECT_FALSE(share->isFoldedOut());
  int taps = 0;
  // The handler is told of both taps, the one that folds out and the one that folds back, hence
  // the 2 at the end.
  share->shareBtnHandler = [&taps] { ++taps; };
  ASSERT_TRUE(driver_->WaitFrames(2));
  share->btn_share->on_click.Raise();
  EXPECT_TRUE(share->isFoldedOut());
  ASSERT_TRUE(driver_->WaitFrames(40));
  EXPECT_NEAR(share->rect_shareRoot->transform()->localScale().x, 1.f, 1e-3f);
  share->btn_share->on_click.Raise();
  // The state is read only after 40 frames, so the check holds whether it changes at the start or
  // at the end of folding back.
  ASSERT_TRUE(driver_->WaitFrames(40));
  EXPECT_FALSE(share->isFoldedOut());
  EXPECT_EQ(taps, 2);
}

}  // namespace
