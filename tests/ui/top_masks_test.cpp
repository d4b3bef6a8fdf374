#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "ui/LVWindow_MessageBox.h"
#include "ui/LVWindow_TopMask.h"
#include "ui/LV_UIHelper.h"
#include "ui/MessageBox.h"
#include "ui/Panel_TopMaskWindow.h"
#include "ui/framework_windows_support.h"

namespace {

using ui_test::FrameworkWindowTest;

class TopMasksTest : public FrameworkWindowTest {
 protected:
  bool CountedShown() { return mgr->IsWindowShown<Panel_TopMaskWindow>(); }
  bool TimedShown() { return mgr->IsWindowShown<LVWindow_TopMask>(); }
  LVWindow_TopMask* Timed() { return Window<LVWindow_TopMask>(); }
  float TimedAlpha() {
    auto* img = LV_UIHelper::FindDeepChild<engine::Image>(Timed()->sceneObject(), "img_bg");
    return img ? img->color().a : -1.f;
  }
  // Frames of 1/60 s for that many seconds (the test world's real clock moves with them).
  void Seconds(double s) { world.StepFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(TopMasksTest, TheCountedMaskStaysWhileAnyHolderHoldsIt) {
  struct Step {
    bool open;
    bool shownAfter;
    int countAfter;
  };
  const std::vector<Step> steps = {
      {false, false, 0},  // a close with nothing open hides nothing and stays at 0
      {true, true, 1},   {true, true, 2},   {false, true, 1},
      {false, false, 0}, {false, false, 0},  // a third close leaves the count at 0
      {true, true, 1},   {false, false, 0},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    if (steps[i].open) {
      Panel_TopMaskWindow::OpenTopMask();
    } else {
      Panel_TopMaskWindow::CloseTopMask();
    }
    world.StepFrame();
    EXPECT_EQ(CountedShown(), steps[i].shownAfter);
    EXPECT_EQ(Panel_TopMaskWindow::count(), steps[i].countAfter);
  }
}

TEST_F(TopMasksTest, TheCountedMaskSwallowsTapsMeantForTheWindowsBelowIt) {
  int ok = 0;
  MessageBox::Show(
      "Below the mask", [&] { ++ok; }, nullptr, true);
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  Panel_TopMaskWindow::OpenTopMask();
  auto* mask = Window<Panel_TopMaskWindow>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->WindowProperty().windowType, UIWindowType::Top3);
  EXPECT_TRUE(mask->HasColliderBg()) << "the manager's transparent mask catches the taps";
  EXPECT_FLOAT_EQ(mask->BgMaskImage()->color().a, 0.f);
  world.StepFrame();
  const UiResult covered = driver.driver().Tap("LVWindow_MessageBox/btn2_ok", 2);
  EXPECT_NE(covered.message.find("is covered by \"_WindowBg\""), std::string::npos) << covered.message;
  // A tap at the button's place lands on the mask, which does nothing with it.
  auto* okRect =
      LV_UIHelper::FindDeepChild<engine::RectTransform>(Window<LVWindow_MessageBox>()->sceneObject(), "btn2_ok");
  ASSERT_NE(okRect, nullptr);
  const auto corners = okRect->world_corners();
  ASSERT_TRUE(driver.TapAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}));
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(mgr->IsWindowShown<LVWindow_MessageBox>());
  Panel_TopMaskWindow::CloseTopMask();
  world.StepFrame();
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
  EXPECT_EQ(ok, 1);
}

TEST_F(TopMasksTest, TheTimedMaskFadesInAndHidesItselfAfterItsDuration) {
  LVWindow_TopMask::Show(true, 1.0f);
  ASSERT_TRUE(TimedShown());
  EXPECT_EQ(Timed()->WindowProperty().windowType, UIWindowType::Top3);
  EXPECT_FLOAT_EQ(TimedAlpha(), 0.f);
  Seconds(0.1);
  EXPECT_GT(TimedAlpha(), 0.f);
  EXPECT_LT(TimedAlpha(), 1.f);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(TimedAlpha(), 1.f);
  EXPECT_TRUE(Timed()->HasScheduledHide());
  // A second show while shown does nothing.
  LVWindow_TopMask::Show(true, 0.1f);
  Seconds(0.5);
  EXPECT_TRUE(TimedShown());
  Seconds(0.5);  // 1 s after the fade-in ended
  EXPECT_FALSE(TimedShown());
  ASSERT_TRUE(PumpUntilGone<LVWindow_TopMask>(60));
  EXPECT_FLOAT_EQ(TimedAlpha(), 1.f) << "back to full alpha once hidden";
}

// A hide the mask had scheduled is dropped when the mask is hidden or shown again: an old delay never cuts a later
// show short.
TEST_F(TopMasksTest, HidingOrShowingTheTimedMaskAgainCancelsItsScheduledHide) {
  struct Case {
    std::string name;
    bool secondHasDuration;
  };
  for (const Case& c :
       std::vector<Case>{{"shown again without a duration", false}, {"shown again with a longer duration", true}}) {
    SCOPED_TRACE(c.name);
    LVWindow_TopMask::Show(false, 1.0f);
    ASSERT_TRUE(TimedShown());
    ASSERT_TRUE(Timed()->HasScheduledHide());
    Seconds(0.5);
    mgr->HideWindow<LVWindow_TopMask>(false);
    EXPECT_FALSE(Timed()->HasScheduledHide());
    if (c.secondHasDuration) {
      LVWindow_TopMask::Show(false, 2.0f);
    } else {
      mgr->ShowWindow<LVWindow_TopMask>(false, nullptr);
    }
    ASSERT_TRUE(TimedShown());
    Seconds(1.0);  // past the first show's deadline
    EXPECT_TRUE(TimedShown());
    Seconds(1.2);  // past the second show's own deadline
    EXPECT_EQ(TimedShown(), !c.secondHasDuration);
    mgr->HideWindow<LVWindow_TopMask>(false);
    world.StepFrame();
  }
}

}  // namespace
