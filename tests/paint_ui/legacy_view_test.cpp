// The legacy paint screen on the fixture picture: the bucket offer from its trigger to a painted room, the hint
// offer's duration and mask, the tips button, the minimap and the banner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/JudgementClass.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "legacy_view_fixture.h"
#include "paint_ui/toolbar/PaintToolbarItem.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "paint_ui/windows/Panel_PaintMinMap.h"
#include "paint_ui/windows/Panel_WatchAdToGetHint.h"

namespace legacy_view_test {
namespace {

using Reason = PaintRoomToolCloseArgs::PaintToolCloseReason;
using Tool = PaintToolbarItem::PaintToolbarEnum;

// What the rewarded video does in a case. AdSettings turns the value into the JSON that Open
// writes to disk before the app starts, so it cannot be changed for a run already going. The tests
// also compare with None to decide whether to wait for a loaded video.
enum class Video { None, Completes, Fails, Late };

std::string AdSettings(Video v) {
  switch (v) {
    case Video::None: return R"({"rewarded": {"fill": 0}})";
    case Video::Completes: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3}})";
    case Video::Fails: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.3, "outcome": "close_early"}})";
    // 65 s outlasts the 60 s guard on a bucket video by about 5 s, so the answer comes after the
    // offer was given up. A duration under 60 would let the video answer first, and the
    // late-answer test would no longer reach the guard.
    case Video::Late: return R"({"rewarded": {"fill": 1, "latency": 0, "duration": 65}})";
  }
  // Reached only by a value outside the enumerators; the switch returns for all four of them.
  return "";
}

// Collects the close reasons sent to the paint engine, in order, from the moment it is
// constructed, so it has to exist before the offer is triggered. The handler captures this, so an
// instance must stay where it was built and not be copied or moved. The vector is declared before
// the connection, so it is built first and destroyed last.
struct Closes {
  std::vector<Reason> reasons;
  engine::ScopedConnection c = UIEventAction::onPaintRoomToolClose.Connect(
      [this](const std::shared_ptr<PaintRoomToolCloseArgs>& a) { reasons.push_back(a->closeReason); });
};

// Raises the trigger the paint engine would send, as the fixture runs without the engine. With the
// defaults the offer does not count down and stays out until it is answered; a test of the timeout
// must pass dontCountdown as false.
void TriggerBucket(bool video, float duration = 5.f, bool dontCountdown = true) {
  RaiseEvent(GameResponse::Paint::onTriggerPaintBucket, [&](TriggerPaintBucketArgs& a) {
    a.duration = duration;
    a.dontCountdown = dontCountdown;
    a.shouldShowAD = video;
  });
}

// Raises the engine's hint award. With keep true the tab stays out, which a test needs when the
// hint offer has to be up while something else happens; with false its timer runs.
void OfferHints(int count, bool keep) {
  RaiseEvent(GameResponse::Paint::onADAwardHintShow, [&](ADAwardHintShowArgs& a) {
    a.awardCount = count;
    a.shouldKeepStay = keep;
  });
}

// From the trigger to the painted room: what is sent to the paint engine, whether the bucket is armed, the tip, the
// notice; an armed bucket is used up only by a room actually painted.
TEST(LegacyViewBucketTest, TheBucketOfferFromTriggerToPaintedRoom) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    // Puts the hint offer out before the bucket is triggered, so the trigger itself is refused and
    // no bucket tab appears.
    bool hintOfferUp;
    bool needVideo;
    Video video;
    // The stored number of earlier bucket uses. 0 makes this the first use, which goes through the
    // tip; the other rows use 1 or 2 to go past it.
    int usedBefore;
    std::vector<Reason> reasons;
    bool armed;
    bool tip;
    const char* notice;
  } const cases[] = {
      {"declined while the hint offer shows", true, false, Video::None, 1, {Reason::UnUse}, false, false, ""},
      {"free, first use through the tip",
       false,
       false,
       Video::None,
       0,
       {Reason::Use},
       true,
       true,
       "Tap a cell to use bucket."},
      {"free, later use", false, false, Video::None, 2, {Reason::Use}, true, false, "Tap a cell to use bucket."},
      {"video needed and missing", false, true, Video::None, 1, {Reason::UnUse}, false, false, "The Ad is not ready."},
      {"video watched", false, true, Video::Completes, 1, {Reason::Use}, true, false, "Tap a cell to use bucket."},
      {"video failed", false, true, Video::Fails, 1, {Reason::UnUse}, false, false, "The Ad is not ready."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer difference is the row's index, 0 to 5, which gives each case's run a name of its
    // own.
    LegacyViewFixture f(std::string("LegacyBucket_") + std::to_string(&c - cases));
    ASSERT_TRUE(f.Open({.adSettingsJson = AdSettings(c.video)}));
    // The tap must find a video already loaded, or the cases with a video would get the same
    // refusal as the case without one.
    if (c.video != Video::None) {
      ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200)) << "no video loaded";
    }
    // The count is written once the app is up, then the screen is hidden and shown again, so that
    // the show under test starts with this count in place.
    GamePrefs::SetInt(Panel_PaintView::kUseBucketCountKey, c.usedBefore);
    f.window->Hide(false);
    ASSERT_TRUE(f.Show());
    Closes closes;
    if (c.hintOfferUp) {
      OfferHints(1, true);
      f.Frames(2);
    }
    TriggerBucket(c.needVideo);
    f.Frames(40);
    // The refusal is sent without any tap. There is no bucket tab to press, so the rest of the
    // road does not apply to this row.
    if (c.hintOfferUp) {
      EXPECT_EQ(closes.reasons, c.reasons);
      EXPECT_FALSE(f.bucketOffer().isShown());
      continue;
    }
    ASSERT_TRUE(f.bucketOffer().isShown());
    ASSERT_TRUE(f.driver->Tap(LegacyViewFixture::kBucketOfferBtn));
    auto* tip = dynamic_cast<Panel_BucketTip*>(UIManager::Instance()->FindWindow("Panel_BucketTip"));
    EXPECT_EQ(tip && tip->IsShown(), c.tip);
    // On a first use the tap opens the tip and the engine hears nothing yet; Reason::Use is sent
    // after the OK click raised below. The 70 frames take the wait just past the second after
    // which the tip starts to play.
    if (c.tip) {
      EXPECT_TRUE(closes.reasons.empty()) << "nothing before the tip's OK";
      f.Frames(70);
      EXPECT_TRUE(tip->isPlaying()) << "the tip plays a second after it opened";
      tip->btn_ok->on_click.Raise();
    }
    // The result of the wait is not checked here: if no answer comes within the limit, reasons is
    // still empty and the next comparison fails with the lists printed.
    f.run.PumpUntil([&] { return !closes.reasons.empty(); }, 600);
    EXPECT_EQ(closes.reasons, c.reasons);
    EXPECT_EQ(f.window->isCanUseBucket(), c.armed);
    // A hidden notice counts as an empty text, so the rows with no notice do not depend on what
    // the label last held.
    EXPECT_EQ(f.window->isNoticeShown() ? f.window->noticeText() : std::string(), c.notice);
    f.Frames(40);
    EXPECT_FALSE(f.bucketOffer().isShown()) << "the tab leaves once answered";
    // The fixture marks a room as painted only for Success, so room 1 is still unpainted after
    // this and can be painted for real below.
    f.PaintRoom(1, PaintResultType::WrongColor);
    EXPECT_EQ(f.window->isCanUseBucket(), c.armed) << "a tap that painted nothing uses no bucket";
    EXPECT_EQ(GamePrefs::GetInt(Panel_PaintView::kUseBucketCountKey, 0), c.usedBefore);
    f.PaintRoom(1);
    EXPECT_FALSE(f.window->isCanUseBucket());
    // Only an armed bucket adds to the count: the later free use goes from 2 to 3, while the
    // failed video stays at 1.
    EXPECT_EQ(GamePrefs::GetInt(Panel_PaintView::kUseBucketCountKey, 0), c.usedBefore + (c.armed ? 1 : 0));
  }
}

// A video that keeps the player past the guard: the offer is given up at 60 s and the answer arms nothing.
TEST(LegacyViewBucketTest, AVideoAnswerAfterTheGuardIsIgnored) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyBucket_late");
  ASSERT_TRUE(f.Open({.adSettingsJson = AdSettings(Video::Late)}));
  ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200));
  // One earlier use keeps the first-use tip out of the way, so that the tap leads straight to the
  // video.
  GamePrefs::SetInt(Panel_PaintView::kUseBucketCountKey, 1);
  f.window->Hide(false);
  ASSERT_TRUE(f.Show());
  Closes closes;
  TriggerBucket(true);
  f.Frames(40);
  ASSERT_TRUE(f.driver->Tap(LegacyViewFixture::kBucketOfferBtn));
  EXPECT_TRUE(f.window->isBucketVideoGuardArmed());
  // The limit is 61 seconds' worth of frames, one more than the guard's 60. The wait ends as soon
  // as the guard sends its reason, with the 65 s video still running.
  ASSERT_TRUE(f.run.PumpUntil([&] { return !closes.reasons.empty(); }, 61 * 60));
  EXPECT_EQ(closes.reasons, std::vector<Reason>{Reason::UnUse});
  EXPECT_FALSE(f.window->isBucketVideoGuardArmed());
  // About 5 s of the video are left when the guard gives up, so 8 s of frames cover its end and
  // its answer. The list must still hold a single UnUse afterwards: the late answer neither sends
  // a second reason nor arms the bucket.
  f.Frames(8 * 60);  // the video ends and answers
  EXPECT_EQ(closes.reasons, std::vector<Reason>{Reason::UnUse});
  EXPECT_FALSE(f.window->isCanUseBucket());
}

// An offer that counts down and is left alone closes itself with UnUse. The offer lasts 1 s: after
// 40 frames, about 0.67 s, its timer is still running; 60 frames later the time is up and the
// reason has been sent; the last 30 leave room for the slide out.
TEST(LegacyViewBucketTest, AnUnansweredOfferTimesOut) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyBucket_timeout");
  ASSERT_TRUE(f.Open());
  Closes closes;
  TriggerBucket(false, 1.f, false);
  f.Frames(40);
  EXPECT_TRUE(f.bucketOffer().isShown());
  EXPECT_TRUE(f.bucketOffer().isTimer());
  f.Frames(60);
  EXPECT_EQ(closes.reasons, std::vector<Reason>{Reason::UnUse});
  f.Frames(30);
  EXPECT_FALSE(f.bucketOffer().isShown());
}

// The hint offer lasts the remote duration; its mask shrinks from the template's width to 50 as time runs.
TEST(LegacyViewHintOfferTest, TheOfferLastsTheRemoteDurationAndItsMaskShrinks) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  // A readable number in the remote value sets the duration, here 4 s. A missing value and one
  // that is no number, such as "soon", both fall back to 10 s.
  struct Case {
    const char* server;
    float duration;
  } const cases[] = {
      {R"({"PopupAdControl": "Duration,4"})", 4.f}, {"", 10.f}, {R"({"PopupAdControl": "Duration,soon"})", 10.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    LegacyViewFixture f(std::string("LegacyHintOffer_") + std::to_string(&c - cases));
    ASSERT_TRUE(f.Open({}, c.server));
    f.window->Hide(false);  // the remote value arrives a frame after the start: read at the next show
    ASSERT_TRUE(f.Show());
    EXPECT_FLOAT_EQ(f.window->popVideoDurationTime(), c.duration);
    OfferHints(2, false);
    f.Frames(30);
    GetHintTool& offer = f.hintOffer();
    ASSERT_TRUE(offer.isTimer());
    EXPECT_FLOAT_EQ(offer.duration(), c.duration);
    const float origin = offer.originWidthMask();
    // The mask can only shrink if it starts wider than its end width, so a narrower template would
    // make the steps below meaningless.
    ASSERT_GT(origin, PaintViewTool::kMaskEndWidth);
    engine::RectTransform* mask = offer.mask.Get();
    // The width runs in a straight line from the origin towards 50: an origin of 250 would give
    // 250 + 0.5 * (50 - 250) = 150 half way. When the time is up the width is 0, not 50, so the
    // last step does not lie on that line.
    struct Step {
      float t, width;
    } const steps[] = {{0.f, origin}, {0.5f, origin + 0.5f * (50.f - origin)}, {1.f, 0.f}};
    for (const Step& s : steps) {
      // Each step is measured from a fresh timer. Without the reset the ticks would add up, and
      // the last step would stand at 1.5 times the duration. No frames pass between the reset and
      // the check, so the offer's own ticking adds nothing.
      offer.ResetTimer();
      offer.TickTimer(s.t * c.duration);
      EXPECT_NEAR(mask->size().x, s.width, 0.5f) << "at " << s.t;
    }
  }
}

// What the tips button does with no hints left: a video reminder, the hint at once, or the notice.
TEST(LegacyViewTipsTest, TheTipsButtonByHintsVideoAndReminder) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    int hints;
    Video video;
    bool remind;
    // Whether the click itself asks for the hint. With the reminder on, the request waits until
    // the player chooses to watch.
    bool raisedAtOnce;
    bool reminder;
    const char* notice;
  } const cases[] = {
      {"hints held", 2, Video::None, true, true, false, ""},
      {"no hints, no video", 0, Video::None, true, false, false, "The Ad is not ready."},
      {"no hints, video, reminder on", 0, Video::Completes, true, false, true, ""},
      {"no hints, video, reminder off", 0, Video::Completes, false, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyViewFixture f(std::string("LegacyTips_") + std::to_string(&c - cases));
    ASSERT_TRUE(f.Open({.adSettingsJson = AdSettings(c.video)}));
    if (c.video != Video::None) {
      ASSERT_TRUE(f.run.PumpUntil([] { return LV_AdMgr::CanWatchVideoAD("null"); }, 1200));
    }
    f.agent().SetHintCount(c.hints, true);
    GamePrefs::SetBool(Panel_PaintView::kRemindWatchAdKey, c.remind);
    std::vector<int> asked;
    auto help = UIAction::onClickHelpGame.Connect(
        [&](const std::shared_ptr<ClickHelpGameArgs>& a) { asked.push_back(a->groupId); });
    // Lets the screen take up the new hint count and reminder setting before the button is
    // pressed.
    f.Frames(10);
    PaintToolbarItem* tips = f.toolbar().ItemInUse(Tool::tips);
    ASSERT_NE(tips, nullptr);
    tips->m_buttonTouch->on_click.Raise();
    // Nothing has been painted in this run, and the hint is expected for group 1. An empty list
    // means the click asked for nothing.
    EXPECT_EQ(asked, c.raisedAtOnce ? std::vector<int>{1} : std::vector<int>{});
    auto* reminder = dynamic_cast<Panel_WatchAdToGetHint*>(UIManager::Instance()->FindWindow("Panel_WatchAdToGetHint"));
    EXPECT_EQ(reminder && reminder->IsShown(), c.reminder);
    if (c.reminder) {
      ASSERT_TRUE(reminder->watchBtnHandler);
      // Calling the handler stands in for the reminder's watch button; the assertion before it
      // makes sure there is something to call. The list then goes from empty to {1}.
      reminder->watchBtnHandler();
      EXPECT_EQ(asked, std::vector<int>{1}) << "the reminder's watch button asks for the hint";
    }
    EXPECT_EQ(f.window->isNoticeShown() ? f.window->noticeText() : std::string(), c.notice);
  }
}

// The minimap follows the engine with the switch on, hides with it off, and a thumbnail change re-applies it.
TEST(LegacyViewMinimapTest, TheMinimapFollowsTheSwitchAndTheThumbnailSetting) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyMinimap");
  ASSERT_TRUE(f.Open());
  auto state = std::make_shared<MinimapStateChangedArgs>();
  state->isShow = true;
  state->viewport = engine::Rect{0.25f, 0.25f, 0.5f, 0.5f};
  auto shown = [] { return UIManager::Instance()->IsShown("Panel_PaintMinMap"); };
  JudgementClass::SetMiniMapSwitch(true);
  GameResponse::Paint::onMinimapStateChanged.Raise(state);
  f.Frames(30);
  EXPECT_TRUE(shown());
  // From here on no new minimap state is raised. The window can change only because the setting
  // event makes the screen apply the state it kept from the first raise.
  JudgementClass::SetMiniMapSwitch(false);
  RaiseEvent(UIBridge::onSettingValueChanged,
             [](SettingValueChangedArgs& a) { a.settingType = SettingValueChangedArgs::SettingType::thumbnail; });
  f.Frames(30);
  EXPECT_FALSE(shown()) << "switched off, the last state is re-applied as hidden";
  JudgementClass::SetMiniMapSwitch(true);
  RaiseEvent(UIBridge::onSettingValueChanged,
             [](SettingValueChangedArgs& a) { a.settingType = SettingValueChangedArgs::SettingType::thumbnail; });
  f.Frames(30);
  EXPECT_TRUE(shown()) << "switched on again, the last state shows";
  // The switch is on and the last state says shown, so only leaving the screen can account for the
  // minimap going away.
  f.window->Hide(false);
  f.Frames(30);
  EXPECT_FALSE(shown()) << "leaving the screen hides it";
}

// The tool bar shows the packaged tools; the banner room only grows while the screen is shown.
TEST(LegacyViewShowTest, TheToolBarAndTheBannerRoom) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyShow");
  ASSERT_TRUE(f.Open());
  EXPECT_TRUE(f.window->rect_paintToolBarRoot->sceneObject()->ActiveSelf());
  // The tool bar screenshot test counts 7 after it enters tips_get and bucket_get: these 5 and the
  // two offers.
  EXPECT_EQ(f.toolbar().displayList().size(), 5u) << "the packaged entry 3002 without its two offers";
  f.window->Hide(false);
  // The gate is a static shared by whatever runs later in the process, so the original is kept and
  // put back. The state check after each change makes the ad manager look at the gate at once.
  const auto gate = LV_AdMgr::allowShowBannerADFunc;
  LV_AdMgr::allowShowBannerADFunc = [] { return false; };
  static_cast<void>(LV_AdMgr::CheckBannerADStateNow());
  ASSERT_TRUE(f.Show());
  // The base height is taken from a show that began with no banner allowed. Measured with a banner
  // up, it would already contain the banner room, and the sum expected below would be wrong.
  const float without = f.window->bottomPanelHeight();
  LV_AdMgr::allowShowBannerADFunc = gate;
  static_cast<void>(LV_AdMgr::CheckBannerADStateNow());
  f.Frames(2);
  EXPECT_TRUE(f.window->isShownAdBanner());
  EXPECT_FLOAT_EQ(f.window->bottomPanelHeight(), without + paint_screen::kBannerRoom);
  LV_AdMgr::allowShowBannerADFunc = [] { return false; };
  static_cast<void>(LV_AdMgr::CheckBannerADStateNow());
  f.Frames(2);
  LV_AdMgr::allowShowBannerADFunc = gate;
  EXPECT_FLOAT_EQ(f.window->bottomPanelHeight(), without + paint_screen::kBannerRoom) << "never shrinks while shown";
}

// The two ways out raise the live screen's exit events: the back button (once, however often it is pressed) and
// the finished picture, which opens the finish panel with the picture.
TEST(LegacyViewExitTest, BackAndFinishLeaveThroughTheExitEvents) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  using Exit = PaintViewExitArgs::ExitReason;
  struct Case {
    const char* name;
    bool finish;
    Exit reason;
  } const cases[] = {{"back button", false, Exit::ClickBack}, {"picture finished", true, Exit::PaintFinish}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyViewFixture f(std::string("LegacyExit_") + std::to_string(&c - cases));
    ASSERT_TRUE(f.Open());
    std::vector<Exit> before, after;
    auto b = UIBridge::onBeforePaintViewExit.Connect(
        [&](const std::shared_ptr<PaintViewExitArgs>& a) { before.push_back(a->exitReason); });
    auto a = UIBridge::onAfterPaintViewExit.Connect(
        [&](const std::shared_ptr<PaintViewExitArgs>& e) { after.push_back(e->exitReason); });
    if (c.finish) {
      // The finish comes as two events in this order: the first hides the back button while the
      // screen is still up, the second leaves the screen and names the picture for the finish
      // panel.
      RaiseEvent(GameResponse::Paint::onPreFinishAllPaint, [](PreFinishAllPaintArgs&) {});
      EXPECT_FALSE(f.window->btn_back->sceneObject()->ActiveSelf()) << "no way back during the finish";
      RaiseEvent(GameResponse::Paint::onFinishAllPaint,
                 [](FinishAllPaintArgs& e) { e.picNameID = LegacyViewFixture::kPic; });
    } else {
      ASSERT_TRUE(f.driver->Tap("Panel_PaintView/Root/TopBar/BtnBack"));
      // The second press is raised on the button itself, so it arrives even if the first has
      // already begun to close the screen. Each exit event must still have been heard exactly
      // once.
      f.window->btn_back->on_click.Raise();
    }
    f.Frames(10);
    EXPECT_EQ(before, std::vector<Exit>{c.reason});
    EXPECT_EQ(after, std::vector<Exit>{c.reason});
    EXPECT_FALSE(f.window->IsShown());
    EXPECT_EQ(UIManager::Instance()->IsShown("Panel_PaintFinish"), c.finish);
  }
}

// Needs neither the app nor its package, as WholePercent is called without a widget. The fraction
// is cut, not rounded: 0.999 gives 99, so 100 appears only at the very end. Values outside 0 to 1
// are clamped, -0.2 to 0 and 1.7 to 100, but NaN and infinity both give 0, so infinity is not
// treated as a large value.
TEST(LegacyViewProgressTest, TheRingShowsTheWholePercentWithoutASign) {
  struct Case {
    float progress;
    const char* shown;
  } const cases[] = {{0.f, "0"},   {0.5f, "50"},  {0.999f, "99"},       {1.f, "100"},
                     {-0.2f, "0"}, {1.7f, "100"}, {std::nanf(""), "0"}, {INFINITY, "0"}};
  for (const Case& c : cases) EXPECT_EQ(ProgressValue::WholePercent(c.progress), c.shown) << c.progress;
}

// Each offer keeps the other out while it shows, and both leave when videos stop being available.
TEST(LegacyViewOfferTest, OneOfferAtATimeAndNoneWithoutVideos) {
  if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  LegacyViewFixture f("LegacyOffers");
  ASSERT_TRUE(f.Open());
  Closes closes;
  TriggerBucket(false);
  f.Frames(30);
  ASSERT_TRUE(f.bucketOffer().isShown());
  OfferHints(2, true);
  f.Frames(30);
  EXPECT_FALSE(f.hintOffer().isShown()) << "a hint offer during the bucket offer is ignored";
  // The refused hint offer leaves no award behind that could turn up later.
  EXPECT_EQ(f.window->awardTipCount(), 0);
  const auto gate = LV_AdMgr::allowShowVideoADFunc;
  LV_AdMgr::allowShowVideoADFunc = [] { return false; };  // the fault: no video any more
  static_cast<void>(LV_AdMgr::CheckVideoStateNow());
  // The slide out runs while videos are still barred; the gate is put back after it.
  f.Frames(40);
  LV_AdMgr::allowShowVideoADFunc = gate;
  EXPECT_FALSE(f.bucketOffer().isShown());
  // Exactly one reason: the refused hint offer sent none, and the bucket offer is reported as
  // dropped once.
  EXPECT_EQ(closes.reasons, std::vector<Reason>{Reason::UnUse}) << "the engine hears its offer was dropped";
}

}  // namespace
}  // namespace legacy_view_test
