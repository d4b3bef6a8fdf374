#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "home/windows/GameMainWindow.h"
#include "home/windows/Panel_AdTokenTip.h"
#include "home/windows/Panel_DailyCoin.h"
#include "home/windows/Panel_Notice.h"
#include "platform/event_recorder.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/shared/DailyCoinHelper.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/shared/NoticeHelper.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

constexpr int kFps = 60;  // the app run's fixed frames

// The home family's windows from the real start-up road and their packaged templates, driven by taps.
class HomeWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<AppRun>(std::string("Home_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run whose ad network fills no video: the coin videos are paid by held tokens only.
    std::filesystem::create_directories(run->DataDir());
    std::ofstream(run->DataDir() + "/ad_network.json") << R"({"rewarded": {"fill": 0}, "interstitial": {"fill": 0}})";
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<UiTestDriver>(*run);
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    platform::EventRecorder::Get().Clear();
  }
  // The UI camera clears depth only: a backdrop camera clears to white so a shot keeps nothing of the last one.
  void Backdrop() {
    engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
    auto* camera = backdrop->AddComponent<engine::Camera>();
    camera->depth = -1;
    camera->cullingMask = 0;
    camera->backgroundColor = engine::Color::White();
  }
  template <class W>
  W* Window() const {
    return dynamic_cast<W*>(mgr->FindWindow(UIWindowClassRegistry::Of<W>().name));
  }
  void SetBalance(int coins) {
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    ASSERT_NE(player, nullptr);
    player->AdToken(coins);
  }
  int Balance() const {
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    return player ? player->AdToken() : -1;
  }
  int CountAnalytics(const std::string& name) const {
    int n = 0;
    for (const std::string& s : platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kAnalytics))
      n += s == name;
    return n;
  }
  static std::string TextOf(const engine::Handle<engine::Text>& t) { return t.Get() ? t->text() : "<none>"; }

  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  UIManager* mgr = nullptr;
};

TEST_F(HomeWindowsTest, EachWindowOpensFromItsTemplateAndIsDrawn) {
  Backdrop();
  SetBalance(120);
  ASSERT_NE(mgr->ShowWindow("GameMainWindow"), nullptr);
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  ASSERT_TRUE(driver->WaitFrames(30));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/GameMainWindow.png"));
  // The My Painting tab, entered by a tap.
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/BottomMenu/MenuItem3/ClickBtn"));
  ASSERT_TRUE(driver->WaitFrames(30));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/GameMainWindow_MyPainting.png"));
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/BottomMenu/MenuItem0/ClickBtn"));
  ASSERT_TRUE(driver->WaitFrames(30));
  DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  ASSERT_TRUE(driver->WaitFrames(2 * kFps + 10));  // the no-thanks button has faded in
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/Panel_DailyCoin.png"));
  mgr->HideWindow("Panel_DailyCoin", false);
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin"));
  NoticeHelper::ShowAdNotReady();
  NoticeHelper::ShowUseAdToken();
  ASSERT_TRUE(driver->WaitFrames(5));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/Panel_Notice.png"));
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// The tabs by taps: each tab entered reports its type number, the fourth button also sends the comic-entry
// analytics, and every tab of the bar has its panel (none is refused).
TEST_F(HomeWindowsTest, TappingTheBottomMenuSwitchesTabsAndReportsEachTab) {
  std::vector<int> payloads;
  auto token = UIAction::onClickBottomMenue.Connect(
      [&](const std::shared_ptr<ClickBottomMenueArgs>& a) { payloads.push_back(a->munueIndex); });
  ASSERT_NE(mgr->ShowWindow("GameMainWindow"), nullptr);
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  ASSERT_TRUE(driver->WaitFrames(10));
  GameMainWindow* w = Window<GameMainWindow>();
  ASSERT_NE(w, nullptr);
  struct Step {
    int button;
    int selectedAfter;
    std::vector<int> payloadsAfter;
    int comicEvents;
    int refusals;
  };
  const Step steps[] = {
      {3, 3, {2}, 1, 0},
      {0, 0, {2, 0}, 1, 0},
      {1, 1, {2, 0, 5}, 1, 0},     // Discovery (Explore)
      {2, 2, {2, 0, 5, 6}, 1, 0},  // FaceBookAct (Activity)
      {3, 3, {2, 0, 5, 6, 2}, 2, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "button " << s.button);
    ASSERT_TRUE(driver->Tap("GameMainWindow/Root/BottomMenu/MenuItem" + std::to_string(s.button) + "/ClickBtn"));
    ASSERT_TRUE(driver->WaitFrames(30));  // past the 0.3 s slide
    EXPECT_EQ(w->curSelectingIndex, s.selectedAfter);
    EXPECT_EQ(payloads, s.payloadsAfter);
    EXPECT_EQ(CountAnalytics("s_comic_in"), s.comicEvents);
    EXPECT_EQ(run->CountLines("has no panel in the template"), s.refusals);
    EXPECT_FALSE(GameMainWindow::isTweeningPanel);
  }
}

// The watch-ad page with coins in hand: a held token pays for the video (the tip shows the balance after the
// spending), the page adds 80, shows +80 and the window closes 1.5 s later, offering no interstitial.
TEST_F(HomeWindowsTest, TheWatchAdPageAddsItsCoinsAndClosesByItself) {
  SetBalance(10);
  DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  auto* w = Window<Panel_DailyCoin>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitFrames(kFps / 2));
  EXPECT_FALSE(w->NoThanksBtn->interactable()) << "not within the first second";
  EXPECT_EQ(TextOf(w->m_TopCoinText), "10");
  ASSERT_TRUE(driver->Tap("Panel_DailyCoin/Root/ShopBackFreeCoinWindow/Bg/WatchAdBtn"));
  EXPECT_EQ(Balance(), 10 - 1 + 80);
  EXPECT_EQ(TextOf(w->m_coinText), "+80");
  EXPECT_EQ(TextOf(w->m_TopCoinText), "89");
  auto* tip = Window<Panel_AdTokenTip>();
  ASSERT_NE(tip, nullptr) << "the ad-token tip showed";
  EXPECT_TRUE(tip->isBubbleShown());
  EXPECT_EQ(TextOf(tip->adTokenText), "9") << "the balance after the token was spent, before the reward";
  EXPECT_EQ(CountAnalytics("s_video_reward"), 1);
  ASSERT_TRUE(driver->WaitFrames(kFps * 3 / 2 + 20));
  EXPECT_FALSE(mgr->IsShown("Panel_DailyCoin"));
  EXPECT_FALSE(tip->isBubbleShown()) << "the tip hides after 1.5 s";
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 0);
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(HomeWindowsTest, ABackgroundTapOnTheWatchAdPageClosesAtOnceAndGivesNothing) {
  SetBalance(10);
  DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  ASSERT_TRUE(driver->WaitFrames(10));
  ASSERT_TRUE(driver->TapAt({30, 30}));
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin"));
  EXPECT_EQ(Balance(), 10);
  // No-thanks works once it has faded in.
  DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  auto* w = Window<Panel_DailyCoin>();
  ASSERT_TRUE(driver->WaitFrames(2 * kFps + 10));
  EXPECT_TRUE(w->NoThanksBtn->interactable());
  ASSERT_TRUE(driver->Tap("Panel_DailyCoin/Root/ShopBackFreeCoinWindow/Bg/NoThanksGroup/NoThanksBtn"));
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin"));
  EXPECT_EQ(Balance(), 10);
}

// The daily pages: the plain gift adds 50 and offers the interstitial once at the final close, even when the
// player closes before the automatic close; the window shown again starts with nothing pending.
TEST_F(HomeWindowsTest, ThePlainDailyGiftOffersTheInterstitialOnce) {
  SetBalance(0);
  ASSERT_NE(mgr->ShowWindow("Panel_DailyCoin"), nullptr);
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  auto* w = Window<Panel_DailyCoin>();
  w->CheckWindowShow();
  ASSERT_TRUE(driver->WaitFrames(20));
  ASSERT_TRUE(driver->Tap("Panel_DailyCoin/Root/DailyDoubleFreeCoinWindow/Bg/GetFreeCoinBtn"));
  EXPECT_EQ(Balance(), 50);
  EXPECT_EQ(TextOf(w->m_coinText), "+50");
  EXPECT_TRUE(w->m_needShowInterstitial);
  ASSERT_TRUE(driver->WaitFrames(20));
  ASSERT_TRUE(driver->Tap("Panel_DailyCoin/Root/FinalGetCoinWindow/Bg/CloseFinalGetCoinBtn"));
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin"));
  ASSERT_TRUE(driver->WaitFrames(2 * kFps));  // past the 1.5 s the automatic close would have waited
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 1);
  EXPECT_FALSE(w->m_needShowInterstitial);
}

// No video and no token: the toast says so for 2 s of game time; a second toast a second later restarts the timer.
TEST_F(HomeWindowsTest, WithoutAVideoTheToastShowsAndRestartsItsTimer) {
  SetBalance(0);
  DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  ASSERT_TRUE(driver->WaitFrames(10));
  ASSERT_TRUE(driver->Tap("Panel_DailyCoin/Root/ShopBackFreeCoinWindow/Bg/WatchAdBtn", 0));
  auto* toast = Window<Panel_Notice>();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->isBubbleShown());
  EXPECT_EQ(TextOf(toast->lb_notice), "The Ad is not ready.");
  EXPECT_TRUE(mgr->IsShown("Panel_DailyCoin")) << "the page stays";
  EXPECT_EQ(CountAnalytics("s_user_clickvideo_fail"), 1);
  EXPECT_NE(mgr->GetTopWindow(), toast) << "a notice never becomes the top window";
  ASSERT_TRUE(driver->WaitFrames(kFps));
  NoticeHelper::ShowAdNotReady();
  ASSERT_TRUE(driver->WaitFrames(kFps * 2 - 10));
  EXPECT_TRUE(toast->isBubbleShown()) << "two seconds after the second toast, not the first";
  ASSERT_TRUE(driver->WaitFrames(20));
  EXPECT_FALSE(toast->isBubbleShown());
  // An empty text changes nothing.
  NoticeHelper::ShowNotcie("", true, 2);
  EXPECT_FALSE(toast->isBubbleShown());
}

// The bubble is as wide as its text plus 40, at least 311 units, measured with the UI font.
TEST_F(HomeWindowsTest, TheToastBubbleFollowsItsTextWidth) {
  NoticeHelper::ShowNotcie("OK", true, 2);
  auto* toast = Window<Panel_Notice>();
  ASSERT_NE(toast, nullptr);
  EXPECT_FLOAT_EQ(toast->rect_notice->size_delta().x, Panel_Notice::kMinWidth);
  NoticeHelper::ShowNotcie("A much longer notice that needs a wide bubble", true, 2);
  const float want = toast->lb_notice->preferred_width() + Panel_Notice::kTextPadding;
  EXPECT_GT(want, Panel_Notice::kMinWidth);
  EXPECT_FLOAT_EQ(toast->rect_notice->size_delta().x, want);
}

// The gallery tab: one category button per catalogue class, the first chosen; a tap on another binds the grid to
// that class's pictures; a cell's tap hands its picture to the screen flow once its thumbnail has come, and not
// while the tabs slide.
TEST_F(HomeWindowsTest, TheGalleryChoosesCategoriesAndItsCellsReportTheirPicture) {
  ASSERT_NE(mgr->ShowWindow("GameMainWindow"), nullptr);
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
  ASSERT_NE(gallery, nullptr);
  ASSERT_GE(gallery->allPicInfos.size(), 3u) << "the catalogue's classes";
  ASSERT_EQ(gallery->allCatalogItems.size(), gallery->allPicInfos.size());
  EXPECT_TRUE(gallery->allCatalogItems[0]->isChosen());
  const std::string root = "GameMainWindow/Root/Panels/LV_GalleryPanel/";
  ASSERT_TRUE(driver->Tap(root + "Pager/TopView/CategoryBar/Content/Kind1"));
  ASSERT_TRUE(driver->WaitFrames(40)) << "the pager's snap";
  EXPECT_EQ(gallery->choosingCatalogIndex, 1);
  EXPECT_TRUE(gallery->allCatalogItems[1]->isChosen());
  EXPECT_FALSE(gallery->allCatalogItems[0]->isChosen());
  const auto& infos = gallery->allPicInfos[1].picInfos;
  ASSERT_FALSE(infos.empty());
  const int page = gallery->ShownPageView();
  ASSERT_GE(page, 0);
  EXPECT_EQ(gallery->downAdsorbSr->itemsId()[static_cast<size_t>(page)], 1) << "the shown page holds category 1";
  LV_GalleryImgItem* cell = gallery->LV_GalleryImgItems[static_cast<size_t>(page)][0].Get();
  ASSERT_NE(cell, nullptr);
  const std::string card = root + "Pager/Content/Page" + std::to_string(page) + "/Content/Cell/Card";
  EXPECT_EQ(cell->nameID, infos[0].picNameID);
  ASSERT_TRUE(run->PumpUntil([&] { return cell->showingPic->texture() != nullptr; }, 600)) << "the thumbnail came";
  std::vector<std::shared_ptr<PictureItemClickArgs>> clicks;
  auto token = UIBridge::onPictureItemClick.Connect(
      [&](const std::shared_ptr<PictureItemClickArgs>& a) { clicks.push_back(a); });
  GameMainTabSlide::isTweeningPanel = true;
  ASSERT_TRUE(driver->Tap(card, 0));
  GameMainTabSlide::isTweeningPanel = false;
  EXPECT_TRUE(clicks.empty()) << "no tap while the tabs slide";
  ASSERT_TRUE(driver->Tap(card, 0));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->picName, infos[0].picNameID);
  EXPECT_EQ(clicks[0]->viewType, PicViewType::Gallery);
  EXPECT_EQ(clicks[0]->iPicItem, static_cast<IPictureItem*>(cell));
  EXPECT_EQ(clicks[0]->isNeedWatchVideoToUnlockPic, cell->isLockByAD);
}

}  // namespace
