#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_shell/windows/popup_run.h"
#include "app_shell/UILogicController.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "paint_ui/windows/Panel_BonusTip.h"
#include "paint_ui/windows/Panel_WatchAdLimitTip.h"
#include "paint_ui/windows/Panel_WatchAdToUnlockGalleryWall.h"
#include "paint_ui/windows/Panel_WatchAdToUnlockPic.h"
#include "ui/UIManager.h"
#include "ui/shared/RoomJoystick.h"

namespace {

constexpr const char* kPicture = "animal_pig_3";

struct OfferCase {
  const char* className;
  const char* key;
  bool inverted;  // the key holds "remind me", the opposite of the mark
};

// Every offer whose mark comes from a preference, with its key as the openers read it.
const OfferCase kOffers[] = {
    {"Panel_WatchAdToUnlockPic", "IsHideUnlockAdPicTip", false},
    {"Panel_RemoveWaterMarkTip", "IsHideWatchAdRemoveMark", false},
    {"Panel_WatchAdToUnlockGalleryPos", "IsHideUnlockAdGalleryPosTip", false},
    {"Panel_WatchAdToGetHint", "IsRemindWatchAd", true},
    {"Panel_WatchAdToUnlockGalleryWall", "IsHideUnlockAdGalleryWallTip", false},
    {"Panel_WatchAdLimitTip", "IsHideUnlockAdGalleryWallTip", false},
};

OfferTipWindow* OpenOffer(PopupRun& popup, const char* className) {
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyCoin, 80);
  auto* w = dynamic_cast<OfferTipWindow*>(UIManager::Instance()->ShowWindow(className, true, bag));
  if (!w || !popup.driver->WaitShown(className) || !popup.driver->WaitFrames(40)) return nullptr;
  return w;
}

// Hidden and through the exit animation (a window is locked, and refuses a new show, until then).
::testing::AssertionResult WaitClosed(PopupRun& popup, const char* className) {
  if (!popup.driver->WaitHidden(className)) return ::testing::AssertionFailure() << className << " stayed shown";
  return popup.driver->WaitFrames(40);
}

bool TickShown(const OfferTipWindow& w) {
  const engine::Image* tick = w.img_remind_gou.Get();
  return tick && tick->sceneObject()->ActiveSelf();
}

// The mark as a fresh install shows it, as the player leaves it and as it comes back: only the watch button stores
// it, closing stores nothing, and the popup that keeps "remind me" stores the opposite of the mark.
TEST(OfferPopupsTest, TheMarkComesFromItsKeyAndIsStoredOnlyOnWatch) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"OfferPopupsMark"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  for (const OfferCase& c : kOffers) {
    SCOPED_TRACE(c.className);
    GamePrefs::DeleteKey(c.key);
    const std::string root = std::string(c.className) + "/panel/";
    int watched = 0;

    // A fresh install: the mark starts set. Unticked, then closed: nothing is stored.
    OfferTipWindow* w = OpenOffer(popup, c.className);
    ASSERT_NE(w, nullptr);
    w->watchBtnHandler = [&] { ++watched; };
    EXPECT_TRUE(w->isHideTip());
    EXPECT_TRUE(TickShown(*w));
    EXPECT_TRUE(w->isListeningToVideoState());
    ASSERT_TRUE(driver.Tap(root + "btn_remind"));
    EXPECT_FALSE(w->isHideTip());
    EXPECT_FALSE(TickShown(*w));
    ASSERT_TRUE(driver.Tap(root + "btn_close"));
    ASSERT_TRUE(WaitClosed(popup, c.className));
    EXPECT_FALSE(GamePrefs::HasKey(c.key)) << "closing stores nothing";
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(w->isListeningToVideoState());

    // Opened again: set again from the (still missing) key. Watching with the mark set stores it.
    ASSERT_EQ(OpenOffer(popup, c.className), w);
    w->watchBtnHandler = [&] { ++watched; };
    EXPECT_TRUE(w->isHideTip());
    ASSERT_TRUE(driver.Tap(root + "btn_watchVideo"));
    ASSERT_TRUE(WaitClosed(popup, c.className));
    EXPECT_EQ(watched, 1);
    ASSERT_TRUE(GamePrefs::HasKey(c.key));
    EXPECT_EQ(GamePrefs::GetBool(c.key, c.inverted), !c.inverted);

    // Unticked and watched: the popup keeps coming (the key says so).
    ASSERT_EQ(OpenOffer(popup, c.className), w);
    EXPECT_TRUE(w->isHideTip()) << "read back from the stored key";
    ASSERT_TRUE(driver.Tap(root + "btn_remind"));
    ASSERT_TRUE(driver.Tap(root + "btn_watchVideo"));
    ASSERT_TRUE(WaitClosed(popup, c.className));
    EXPECT_EQ(GamePrefs::GetBool(c.key, !c.inverted), c.inverted);

    // And the stored "keep reminding" shows the mark clear.
    ASSERT_EQ(OpenOffer(popup, c.className), w);
    EXPECT_FALSE(w->isHideTip());
    EXPECT_FALSE(TickShown(*w));
    ASSERT_TRUE(driver.Tap(root + "btn_close"));
    ASSERT_TRUE(WaitClosed(popup, c.className));
    GamePrefs::DeleteKey(c.key);
  }
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// The flow controller hands the handler in the bag; a later opening without one never buys the earlier purchase.
TEST(OfferPopupsTest, TheHandlerComesWithTheBagAndNeverOutlivesItsOpening) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"OfferPopupsHandler"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  int unlocked = 0;
  auto bag = std::make_shared<LV_WindowParam>();
  bag->AddAction(UILogicController::kWatchBtnHandlerKey, [&] { ++unlocked; });
  ASSERT_NE(UIManager::Instance()->ShowWindow("Panel_WatchAdToUnlockPic", true, bag), nullptr);
  ASSERT_TRUE(driver.WaitShown("Panel_WatchAdToUnlockPic"));
  ASSERT_TRUE(driver.WaitFrames(40));
  ASSERT_TRUE(driver.Tap("Panel_WatchAdToUnlockPic/panel/btn_watchVideo"));
  ASSERT_TRUE(WaitClosed(popup, "Panel_WatchAdToUnlockPic"));
  EXPECT_EQ(unlocked, 1);
  OfferTipWindow* w = OpenOffer(popup, "Panel_WatchAdToUnlockPic");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->watchBtnHandler) << "nothing left from the last opening";
  ASSERT_TRUE(driver.Tap("Panel_WatchAdToUnlockPic/panel/btn_watchVideo"));
  ASSERT_TRUE(WaitClosed(popup, "Panel_WatchAdToUnlockPic"));
  EXPECT_EQ(unlocked, 1);
}

struct RowCase {
  const char* name;
  std::string label;
  bool wraps;
};

// The mark's row: a short label keeps its own width, a long one wraps inside 400 units; either way the tick box
// and the label sit centred in the row, 10 apart.
TEST(OfferPopupsTest, TheMarkRowLaysOutShortAndLongLabels) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const RowCase cases[] = {
      {"short", "Don't remind me", false},
      {"long", "Don't remind me again before a video, not today and not on any other day either", true},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRun popup{std::string("OfferPopupsRow_") + c.name};
    ASSERT_TRUE(popup.Start(popup.Options()));
    // The label comes from the template; a show lays the row out, so the text is set between two shows.
    OfferTipWindow* w = OpenOffer(popup, "Panel_WatchAdToUnlockPic");
    ASSERT_NE(w, nullptr);
    engine::Text* label = w->lb_remind.Get();
    ASSERT_NE(label, nullptr);
    label->set_text(c.label);
    ASSERT_TRUE(popup.driver->Tap("Panel_WatchAdToUnlockPic/panel/btn_close"));
    ASSERT_TRUE(WaitClosed(popup, "Panel_WatchAdToUnlockPic"));
    ASSERT_EQ(OpenOffer(popup, "Panel_WatchAdToUnlockPic"), w);

    auto* labelRect = label->sceneObject()->GetComponent<engine::RectTransform>();
    auto* box = w->btn_remind.Get()->transform()->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(labelRect, nullptr);
    ASSERT_NE(box, nullptr);
    const float labelWidth = labelRect->size_delta().x;
    if (c.wraps) {
      EXPECT_FLOAT_EQ(labelWidth, OfferTipWindow::kRemindLabelMaxWidth);
      EXPECT_GT(label->preferred_height(), 1.5f * static_cast<float>(label->font_size())) << "more than one line";
    } else {
      EXPECT_LT(labelWidth, OfferTipWindow::kRemindLabelMaxWidth);
      EXPECT_NEAR(labelWidth, label->preferred_width(), 1.f);
    }
    const float boxWidth = box->size_delta().x;
    const float total = boxWidth + OfferTipWindow::kRemindRowSpacing + labelWidth;
    EXPECT_NEAR(box->anchored_position().x, -total / 2.f + boxWidth / 2.f, 1.f);
    EXPECT_NEAR(labelRect->anchored_position().x, total / 2.f - labelWidth / 2.f, 1.f);
    EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
  }
}

// A claimed bonus opens the bonus tip through the player agent's seam as the app connects it: the watch button
// shows only once the picture is there, and takes the reward.
TEST(OfferPopupsTest, TheBonusTipShowsItsButtonOnceThePictureIsThere) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"OfferPopupsBonus"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  ASSERT_TRUE(LV_PlayerConfigAgent::openBonusTip);
  int rewarded = 0;
  LV_PlayerConfigAgent::openBonusTip(kPicture, [&] { ++rewarded; });
  auto* w = UIManager::Instance()->GetWindow<Panel_BonusTip>(false, false);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->curPicName, kPicture);
  auto shown = [](engine::Component* c) { return c && c->sceneObject()->ActiveSelf(); };
  // Frame by frame, the button shows exactly when the picture does (a cached picture may come at once).
  bool neverBefore = true;
  ASSERT_TRUE(popup.run.PumpUntil(
      [&] {
        const bool picture = shown(w->targetRawImg.Get()) && w->targetRawImg.Get()->texture();
        if (shown(w->btn_watchVideo.Get()) != picture) neverBefore = false;
        return picture;
      },
      600))
      << "the picture never came";
  EXPECT_TRUE(neverBefore) << "no accepting before the picture is there";
  EXPECT_TRUE(shown(w->btn_watchVideo.Get()));
  EXPECT_TRUE(shown(w->targetRawImg.Get()));
  EXPECT_NE(w->targetRawImg.Get()->texture(), nullptr);
  EXPECT_FALSE(w->loadingObj.Get()->ActiveSelf());
  ASSERT_TRUE(popup.driver->WaitShown("Panel_BonusTip"));
  ASSERT_TRUE(popup.driver->WaitFrames(40));
  ASSERT_TRUE(popup.driver->Tap("Panel_BonusTip/panel/btn_watchVideo"));
  ASSERT_TRUE(popup.driver->WaitHidden("Panel_BonusTip"));
  EXPECT_EQ(rewarded, 1);
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// A picture that cannot be loaded, or no picture at all, keeps the watch button hidden for good.
TEST(OfferPopupsTest, TheBonusTipWithoutItsPictureOffersNothing) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const char* pictures[] = {"no_such_picture_42", ""};
  for (const char* picture : pictures) {
    SCOPED_TRACE(picture);
    PopupRun popup{std::string("OfferPopupsBonusMissing_") + (*picture ? "unknown" : "empty")};
    ASSERT_TRUE(popup.Start(popup.Options()));
    LV_PlayerConfigAgent::openBonusTip(picture, [] {});
    auto* w = UIManager::Instance()->GetWindow<Panel_BonusTip>(false, false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(popup.driver->WaitFrames(300));
    EXPECT_FALSE(w->btn_watchVideo.Get()->sceneObject()->ActiveSelf());
    EXPECT_TRUE(w->loadingObj.Get()->ActiveSelf());
  }
}

struct WallCase {
  const char* name;
  bool withCoin;
  const char* price;
};

// The wall's price comes from the bag, the balance from the player's ad tokens; a bag without a price shows 0.
TEST(OfferPopupsTest, TheWallShowsItsPriceAndTheBalance) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const WallCase cases[] = {{"80", true, "x80"}, {"no price", false, "x0"}};
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRun popup{std::string("OfferPopupsWall_") + (c.withCoin ? "coin" : "none")};
    ASSERT_TRUE(popup.Start(popup.Options()));
    auto bag = std::make_shared<LV_WindowParam>();
    if (c.withCoin) bag->Set(LV_WindowParam::KeyCoin, 80);
    auto* w = dynamic_cast<Panel_WatchAdToUnlockGalleryWall*>(
        UIManager::Instance()->ShowWindow("Panel_WatchAdToUnlockGalleryWall", true, bag));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->useCoinText.Get()->text(), c.price);
    EXPECT_EQ(w->currentCoinText.Get()->text(), std::to_string(DataHelper::GetAdToken()));
  }
}

// Over the picture room the limit offer hides the joystick while it shows, and gives it back before it hides.
TEST(OfferPopupsTest, TheLimitOfferHidesTheRoomJoystickWhileShown) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"OfferPopupsJoystick"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  ASSERT_TRUE(RoomJoystick::showJoy) << "the start-up connects the joystick";
  // Watched, still passed on to what the app connected.
  std::vector<bool> calls;
  auto connected = RoomJoystick::showJoy;
  RoomJoystick::showJoy = [&](bool show) {
    calls.push_back(show);
    connected(show);
  };
  ASSERT_NE(OpenOffer(popup, "Panel_WatchAdLimitTip"), nullptr);
  EXPECT_EQ(calls, std::vector<bool>{false});
  ASSERT_TRUE(popup.driver->Tap("Panel_WatchAdLimitTip/panel/btn_close"));
  ASSERT_TRUE(WaitClosed(popup, "Panel_WatchAdLimitTip"));
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
  RoomJoystick::showJoy = connected;
}

}  // namespace
