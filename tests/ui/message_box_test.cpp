/*
 * Drives the message box from show to hide: content goes in through the `MessageBox` facade or the
 * window manager, taps and the back key come from the UI driver, and the callbacks record what
 * state the box was in when they ran. That state is kept as a short string, so one comparison
 * checks both which callbacks ran and at what point of the hide. Most steps follow one order:
 * show, wait until settled, act, wait until gone. The waits matter, because a show on a box that
 * is still shown or hiding is refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "ui/LV_UIHelper.h"
#include "ui/LVWindow_MessageBox.h"
#include "ui/MessageBox.h"
#include "ui/framework_windows_support.h"

namespace {

using ui_test::FrameworkWindowTest;

// What each callback saw when it ran: whether the box was still shown and locked (hiding) and still active.
struct Calls {
  int ok = 0, no = 0, okLater = 0, noLater = 0;
  // In the order of the calls, each entry is the callback's name with the box's state in brackets,
  // such as "ok(SLA)".
  std::vector<std::string> seen;
};

class MessageBoxTest : public FrameworkWindowTest {
 protected:
  LVWindow_MessageBox* Box() { return Window<LVWindow_MessageBox>(); }
  // "SlA" is an open box that takes taps, "SLA" one whose hide has begun, and "sla" one that is
  // fully hidden. "none" means the manager finds no such window.
  std::string State() {
    LVWindow_MessageBox* b = Box();
    if (!b) return "none";
    return std::string(b->IsShown() ? "S" : "s") + (b->IsLock() ? "L" : "l") +
           (b->sceneObject()->ActiveSelf() ? "A" : "a");
  }
  // All four callbacks are set, whichever buttons the box shows, so one that runs out of turn
  // turns up in `calls`.
  MessageBoxContent Content(const std::string& text, bool oneButton, bool autoClose) {
    MessageBoxContent c;
    c.okBtnOnly = oneButton;
    c.content = text;
    c.autoCloseWhenClickButton = autoClose;
    c.onOkClick = [this] { Note("ok", calls.ok); };
    c.onNoClick = [this] { Note("no", calls.no); };
    c.onOkClick_later = [this] { Note("okLater", calls.okLater); };
    c.onNoClick_later = [this] { Note("noLater", calls.noLater); };
    return c;
  }
  // Reads the state while the callback is still running. A read after the tap could no longer tell
  // a click callback from a later one.
  void Note(const std::string& what, int& counter) {
    ++counter;
    calls.seen.push_back(what + "(" + State() + ")");
  }
  // The window must exist already, through a show or a preload. The fallback text keeps a missing
  // label apart from an empty one.
  std::string Text() {
    engine::Text* t = LV_UIHelper::FindDeepChild<engine::Text>(Box()->sceneObject(), "lb_content");
    return t ? t->text() : "<no label>";
  }
  // A missing row counts as inactive, so a false result alone does not prove that the template has
  // the row; the last test checks that.
  bool RowActive(const std::string& row) {
    engine::Transform* t = LV_UIHelper::FindDeepChild(Box()->sceneObject(), row);
    return t && t->sceneObject()->ActiveSelf();
  }

  Calls calls;
};

// Flags in `seen`: S/s shown, L/l locked, A/a active.
TEST_F(MessageBoxTest, EachCloseRunsItsClickCallbackAtOnceAndItsLaterCallbackOnceHidden) {
  struct Case {
    std::string name;
    bool oneButton, autoClose;
    std::string action;  // a button path below the box, or "back"
    std::vector<std::string> seen;
    bool shownAfter;
  };
  // With auto-close the box is already locked when the click callback runs, so the hide starts
  // before the callback. Without it the box is still unlocked and no later callback is due yet.
  // The back key closes the box in both modes and runs no callback, hence the empty lists.
  const std::vector<Case> cases = {
      {"OK, auto-close", false, true, "btn2_ok", {"ok(SLA)", "okLater(sla)"}, false},
      {"No, auto-close", false, true, "btn2_no", {"no(SLA)", "noLater(sla)"}, false},
      {"OK, no auto-close", false, false, "btn2_ok", {"ok(SlA)"}, true},
      {"No, no auto-close", false, false, "btn2_no", {"no(SlA)"}, true},
      {"one button OK", true, true, "btn1_ok", {"ok(SLA)", "okLater(sla)"}, false},
      {"back key", false, true, "back", {}, false},
      {"back key, no auto-close", false, false, "back", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is reused from case to case, so the record has to start empty or the last case's
    // entries would spoil the comparison.
    calls = {};
    MessageBox::Show(Content("Delete this picture?", c.oneButton, c.autoClose), true);
    ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
    EXPECT_EQ(Text(), "Delete this picture?");
    EXPECT_EQ(RowActive("bgn1_root"), c.oneButton);
    EXPECT_EQ(RowActive("bgn2_root"), !c.oneButton);
    if (c.action == "back") {
      ASSERT_TRUE(driver.Back());
    } else {
      ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/" + c.action));
    }
    // A fixed number of frames, as two of the cases leave the box open and a wait for it to go
    // would fail there.
    world.StepFrames(60);  // the exit animation is long over
    EXPECT_EQ(calls.seen, c.seen);
    EXPECT_EQ(mgr->IsWindowShown<LVWindow_MessageBox>(), c.shownAfter);
    if (c.shownAfter) {
      // The box stays until something else hides it; the close type of the click then picks the later callback.
      MessageBox::Hide(true);
      ASSERT_TRUE(PumpUntilGone<LVWindow_MessageBox>());
      // For "btn2_no" the record ends as "no(SlA)", "noLater(sla)": the first entry from the tap,
      // the second from this hide.
      const std::string later = c.action == "btn2_no" ? "noLater(sla)" : "okLater(sla)";
      EXPECT_EQ(calls.seen.back(), later);
      EXPECT_EQ(calls.seen.size(), 2u);
    }
    // However it was closed, the window still exists, hidden and unlocked, and the next case can
    // show it again.
    EXPECT_EQ(State(), "sla");
  }
}

// These shows take bare callbacks in place of a content object: one callback brings up the
// single-button row, an OK and a No callback the two-button row.
TEST_F(MessageBoxTest, TheFacadeShowsBuildTheirContent) {
  int ok = 0, no = 0;
  MessageBox::ShowWith1Button(
      "Saved.", [&] { ++ok; }, true);
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  EXPECT_TRUE(RowActive("bgn1_root"));
  EXPECT_FALSE(RowActive("bgn2_root"));
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn1_ok"));
  EXPECT_EQ(ok, 1);
  // The hide has to finish first, or the next show would be refused.
  ASSERT_TRUE(PumpUntilGone<LVWindow_MessageBox>());

  MessageBox::Show(
      "Leave the painting?", [&] { ++ok; }, [&] { ++no; }, true);
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  EXPECT_EQ(Text(), "Leave the painting?");
  EXPECT_FALSE(RowActive("bgn1_root"));
  EXPECT_TRUE(RowActive("bgn2_root"));
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_no"));
  // Still 1 from the first box: both boxes count into `ok`, so this shows that the No tap left the
  // OK callback alone.
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(no, 1);
}

// The first box leaves a text and four callbacks behind. The later shows must keep the text but
// not the callbacks, so both counters stay at the 1 they reached with the first box.
TEST_F(MessageBoxTest, AShowWithoutContentKeepsTheOldTextAndRunsNoCallback) {
  MessageBox::Show(Content("Rate the app?", false, true), true);
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
  ASSERT_TRUE(PumpUntilGone<LVWindow_MessageBox>());
  ASSERT_EQ(calls.ok, 1);

  // No bag, a bag without the content, a content of the wrong type: the old text, no callbacks, buttons only hide.
  world.ExpectLog(engine::LogType::Warning, "neither a message box content nor a text");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    LV_WindowParamPtr bag;
    if (i > 0) bag = std::make_shared<LV_WindowParam>("MessageBoxData");
    if (i == 2) bag->Set(LV_WindowParam::KeyContentData, 42);
    ASSERT_NE(mgr->ShowWindow<LVWindow_MessageBox>(true, bag), nullptr);
    ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
    EXPECT_EQ(Text(), "Rate the app?");
    // The tap still closes the box, so hiding does not depend on a callback being set.
    ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
    ASSERT_TRUE(PumpUntilGone<LVWindow_MessageBox>());
    EXPECT_EQ(calls.ok, 1);
    EXPECT_EQ(calls.okLater, 1);
  }
}

TEST_F(MessageBoxTest, AShowWhileShownOrHidingIsRefused) {
  MessageBox::Show(Content("First", false, true), true);
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  int second = 0;
  MessageBox::Show(
      "Second", [&] { ++second; }, nullptr, true);
  EXPECT_EQ(Text(), "First");
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
  // Hiding now: a show during the exit animation is refused as well.
  MessageBox::Show(
      "Third", [&] { ++second; }, nullptr, true);
  ASSERT_TRUE(PumpUntilGone<LVWindow_MessageBox>());
  // Checked after the hide, so a refused show has neither replaced the text nor waited its turn
  // behind the first box.
  EXPECT_EQ(Text(), "First");
  EXPECT_EQ(second, 0);
  EXPECT_EQ(calls.ok, 1);
  EXPECT_EQ(calls.okLater, 1);
}

// A later callback that opens the box again (a second question after the first) keeps that new box's callbacks:
// the box clears its old ones before it runs the later callback, not after.
TEST_F(MessageBoxTest, ALaterCallbackThatShowsTheBoxAgainKeepsTheNewCallbacks) {
  int secondOk = 0;
  MessageBoxContent first = Content("Save before leaving?", false, true);
  // Takes the place of the fixture's later callback. It runs once the first box is hidden, which
  // is when a show is accepted again.
  first.onOkClick_later = [&] {
    MessageBox::Show(
        "Saved. Leave now?", [&] { ++secondOk; }, nullptr, true);
  };
  MessageBox::Show(first, true);
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
  // Waits for the new text and not for the box to go: the second show comes from inside the later
  // callback, so a wait for a hidden box could miss the moment.
  ASSERT_TRUE(world.PumpUntil([&] { return Text() == "Saved. Leave now?"; }, 240));
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  ASSERT_TRUE(driver.Tap("LVWindow_MessageBox/btn2_ok"));
  // This would be 0 if the first box cleared its callbacks after running the later one.
  EXPECT_EQ(secondOk, 1);
}

TEST_F(MessageBoxTest, LayerMaskAndTheTemplatesParts) {
  // Creates the window without showing it, so its properties can be read before the first show.
  MessageBox::PreLoad();
  LVWindow_MessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->sceneObject()->ActiveSelf()) << "a preload leaves it hidden";
  EXPECT_EQ(box->WindowProperty().windowType, UIWindowType::Popup2);
  EXPECT_EQ(box->WindowProperty().bgMaskMode, UIWindowBgMaskMode::Black);
  EXPECT_FLOAT_EQ(box->WindowProperty().bgMaskAlpha, 0.6f);
  MessageBox::Show(Content("Hi", false, true), true);
  // The mask's alpha is compared only after this wait, since it is still changing during the fade.
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  ASSERT_NE(box->BgMaskImage(), nullptr);
  EXPECT_NEAR(box->BgMaskImage()->color().a, 0.6f, 1e-3f) << "the popup preset fades the mask to the window's alpha";
  // Apart from "bg", these are the names the other tests tap or look up, so a renamed part is
  // reported here by name.
  for (const char* part : {"bg", "lb_content", "bgn2_root", "btn2_ok", "btn2_no", "bgn1_root", "btn1_ok"})
    EXPECT_NE(LV_UIHelper::FindDeepChild(box->sceneObject(), part), nullptr) << part;
}

}  // namespace
