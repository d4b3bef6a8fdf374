/*
 * Follows a toast through its fade-in, display and fade-out by stepping exact frames and reading
 * the window's state and alpha. Tips are requested through MessageTips, while the checks look at
 * the one LVWindow_Tips that the window manager keeps and shows again. Several tests run more than
 * one tip in the same fixture, so each round has to end with the toast hidden before the next
 * begins. Expected lengths are sums of the two frame constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "ui/LVWindow_Tips.h"
#include "ui/LV_UIHelper.h"
#include "ui/MessageTips.h"
#include "ui/framework_windows_support.h"

namespace {

using ui_test::FrameworkWindowTest;
using State = LVWindow_Tips::ShowState;

// Frames of 1/64 s: the fades and the life time are whole numbers of frames with no rounding (0.5 s is 32 frames).
constexpr double kFrame = 1.0 / 64.0;
// 0.5 s * 64 = 32 frames and 3 s * 64 = 192, so a whole tip takes 32 + 192 + 32 = 256 frames, or 4
// s.
constexpr int kFade = 32, kLife = 192;

// The helpers look the window up on each call, and it can still be found after it has hidden, so
// its state can be read then.
class ToastTest : public FrameworkWindowTest {
 protected:
  void SetUp() override {
    FrameworkWindowTest::SetUp();
    // A skip in the base set-up returns only from that function, so this one has to stop by itself
    // before it touches the world.
    if (IsSkipped()) return;
    world.SetFrameDelta(kFrame);
  }
  LVWindow_Tips* Tips() { return Window<LVWindow_Tips>(); }
  bool Shown() { return mgr->IsWindowShown<LVWindow_Tips>(); }
  std::string Text() {
    engine::Text* t = LV_UIHelper::FindDeepChild<engine::Text>(Tips()->sceneObject(), "lb_Content");
    // A missing label gives a text that no tip uses, so the comparison fails with a readable
    // message instead of a null access.
    return t ? t->text() : "<no label>";
  }
  bool VisualActive() {
    // This child has an active flag of its own, apart from that of the window object.
    engine::Transform* t = LV_UIHelper::FindDeepChild(Tips()->sceneObject(), "canvasGroup");
    return t && t->sceneObject()->ActiveSelf();
  }
  // Frames until the toast window hides, at most `bound`.
  int FramesUntilHidden(int bound) {
    // The count includes the frame in which the toast hides. The -1 after the bound can't equal an
    // expected length, so a toast that stays fails the test.
    for (int i = 1; i <= bound; ++i) {
      world.StepFrame();
      if (!Shown()) return i;
    }
    return -1;
  }
};

// 0.5 s in, 3 s shown, 0.5 s out: the window hides after 4 s of unscaled time, paused game or not.
TEST_F(ToastTest, ATipFadesInStaysAndFadesOutOnUnscaledTime) {
  // The second round also shows that a toast hidden at the end of one tip starts again from alpha
  // 0.
  for (const double scale : {1.0, 0.0}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    engine::Time::SetScale(scale);
    MessageTips::Show("Saved to your album", 3, 0.5f, 0.5f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "Saved to your album");
    EXPECT_TRUE(VisualActive());
    EXPECT_EQ(Tips()->showState(), State::FadeIn);
    EXPECT_FLOAT_EQ(Tips()->alpha(), 0.f);
    // 16 of 32 frames, so half the alpha.
    world.StepFrames(kFade / 2);
    EXPECT_FLOAT_EQ(Tips()->alpha(), 0.5f);
    world.StepFrames(kFade / 2);
    EXPECT_FLOAT_EQ(Tips()->alpha(), 1.f);
    // The frame that brings alpha to 1 also moves the state on, so the display time counts from
    // here.
    EXPECT_EQ(Tips()->showState(), State::Show);
    world.StepFrames(kLife);
    EXPECT_EQ(Tips()->showState(), State::FadeOut);
    // The state changes one step before the alpha does: the fade-out has begun, but its first
    // decrease comes with the next frame.
    EXPECT_FLOAT_EQ(Tips()->alpha(), 1.f);
    world.StepFrames(kFade / 2);
    EXPECT_FLOAT_EQ(Tips()->alpha(), 0.5f);
    EXPECT_TRUE(Shown());
    // 16 + 15 = 31 of the 32 fade-out frames.
    world.StepFrames(kFade / 2 - 1);
    EXPECT_TRUE(Shown()) << "one frame of fade-out left";
    world.StepFrame();
    EXPECT_FALSE(Shown()) << "4 s after the show";
    // Hiding shows in three places: the state, the visual child and the window object itself.
    EXPECT_EQ(Tips()->showState(), State::Hide);
    EXPECT_FALSE(VisualActive());
    EXPECT_FALSE(Tips()->sceneObject()->ActiveSelf());
  }
}

TEST_F(ToastTest, ASecondTipRestartsByWhatIsOnScreen) {
  struct Case {
    std::string name;
    int framesBefore;  // into the first tip
    State stateThen;
    float alphaAfter;
    int framesToHide;  // from the second tip
  };
  // The first tip is cut at frame 16, 92 or 232. A restart from the fade-in needs 2 * 32 + 192 =
  // 256 frames, while one that starts at full alpha skips the fade-in and needs 192 + 32 = 224.
  const std::vector<Case> cases = {
      {"during the fade-in: fades in again from 0", kFade / 2, State::FadeIn, 0.f, 2 * kFade + kLife},
      {"while shown: full alpha, full time again", kFade + 60, State::Show, 1.f, kLife + kFade},
      {"during the fade-out: full alpha, full time again", kFade + kLife + 8, State::Show, 1.f, kLife + kFade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageTips::Show("First", 3, 0.5f, 0.5f);
    world.StepFrames(c.framesBefore);
    ASSERT_TRUE(Shown());
    MessageTips::Show("Second", 3, 0.5f, 0.5f);
    EXPECT_EQ(Text(), "Second");
    EXPECT_EQ(Tips()->showState(), c.stateThen);
    EXPECT_FLOAT_EQ(Tips()->alpha(), c.alphaAfter);
    // This also leaves the toast hidden for the next case. The bound of 600 is well above the
    // longest wait of 256.
    EXPECT_EQ(FramesUntilHidden(600), c.framesToHide);
  }
}

// A zero fade still takes one frame each way, so this tip lasts 1 + 64 + 1 = 66 frames.
TEST_F(ToastTest, AFadeTimeOfZeroCompletesInTheNextFrame) {
  MessageTips::Show("Quick", 1, 0, 0);
  world.StepFrame();
  EXPECT_FLOAT_EQ(Tips()->alpha(), 1.f);
  EXPECT_EQ(Tips()->showState(), State::Show);
  world.StepFrames(64);
  EXPECT_EQ(Tips()->showState(), State::FadeOut);
  world.StepFrame();
  EXPECT_FALSE(Shown());
}

// A time that is not a number would never be reached and the tip would stay for good: the default stands in.
TEST_F(ToastTest, ATimeThatIsNotANumberTakesTheDefault) {
  world.ExpectLog(engine::LogType::Warning, "is not a finite number");
  // The display time is not a number and the fade-in is infinite, so both take their defaults. The
  // fade-out of 0.5 s is valid and used as given.
  MessageTips::Show("Odd", std::nanf(""), std::numeric_limits<float>::infinity(), 0.5f);
  EXPECT_EQ(FramesUntilHidden(600), 2 * kFade + kLife) << "0.5 s in, 3 s shown, 0.5 s out";
}

TEST_F(ToastTest, TheToastSurvivesDestroyAllAndHidesOnRequest) {
  MessageTips::Show("Kept", 3, 0.5f, 0.5f);
  // Kept to compare identity later: a toast that was destroyed and made again would be another
  // object.
  LVWindow_Tips* tips = Tips();
  EXPECT_EQ(tips->WindowProperty().windowType, UIWindowType::Top);
  EXPECT_EQ(tips->WindowProperty().bgMaskMode, UIWindowBgMaskMode::None);
  mgr->DestroyAllWindow();
  // Destruction is completed by a later frame, so the check waits for one.
  world.StepFrame();
  ASSERT_EQ(Tips(), tips);
  EXPECT_TRUE(Shown());
  // A requested hide has no fade-out: the toast is gone without a frame being stepped.
  MessageTips::Hide();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(tips->showState(), State::Hide);
  EXPECT_FALSE(VisualActive());
  // A later tip starts from a hidden toast: a fade-in.
  MessageTips::Show("Again", 3, 0.5f, 0.5f);
  EXPECT_EQ(tips->showState(), State::FadeIn);
}

}  // namespace
