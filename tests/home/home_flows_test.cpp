#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/GDPRController.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/ConfigSections.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/LorviResponse.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "home/windows/GameMainWindow.h"
#include "home/windows/Panel_DailyCoin.h"
#include "home/windows/Panel_Notice.h"
#include "platform/event_recorder.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/shared/DailyCoinHelper.h"
#include "ui/shared/NoticeHelper.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

constexpr int kFps = 60;  // the app run's fixed frames

// The home screens on the real start-up road with their packaged templates, on an ad network that fills nothing.
class HomeFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<AppRun>(std::string("HomeFlows_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(run->DataDir());
    std::ofstream(run->DataDir() + "/ad_network.json") << R"({"rewarded": {"fill": 0}, "interstitial": {"fill": 0}})";
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<UiTestDriver>(*run);
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->ShowWindow("GameMainWindow"), nullptr);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    ASSERT_TRUE(driver->WaitFrames(10));
    gallery = LV_GalleryPanel::instance();
    ASSERT_NE(gallery, nullptr);
    platform::EventRecorder::Get().Clear();
  }
  void TearDown() override { engine::Time::SetScale(1); }

  template <class W>
  W* Window() const {
    return dynamic_cast<W*>(mgr->FindWindow(UIWindowClassRegistry::Of<W>().name));
  }
  static int Count(std::string_view service, const std::string& name) {
    int n = 0;
    for (const std::string& s : platform::EventRecorder::Get().NamesOf(service)) n += s == name;
    return n;
  }
  static int CountAnalytics(const std::string& name) { return Count(platform::EventRecorder::kAnalytics, name); }
  // The hour-gated menu lines go to an operation this version does not carry out; the recorder keeps them.
  static int CountLaunchLine(const std::string& name) {
    return Count(platform::EventRecorder::kNotSent, "launch:" + name);
  }
  static std::vector<std::string> Ids(const std::vector<SinglePictureInfo>& infos, size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n && i < infos.size(); ++i) out.push_back(infos[i].picNameID);
    return out;
  }
  // Replaces the gallery's categories with those of a fixture catalogue (class names only, no pictures).
  void UseCatalogue(const std::vector<std::string>& names) {
    std::vector<PictureClass> classes;
    std::vector<std::vector<PictureData*>*> pictures;
    static std::vector<PictureData*> none;
    for (const std::string& n : names) {
      PictureClass c;
      c.name = n;
      classes.push_back(c);
      pictures.push_back(&none);
    }
    gallery->allPicInfos =
        LV_GalleryPanel::BuildPicInfos(classes, pictures, {}, gallery->bonusPicPos, gallery->faceBookPos);
    // The bar and the pager follow the new lists, as after the start-up load.
    gallery->SetupCatalogItems();
    gallery->ShowCategories();
  }

  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  UIManager* mgr = nullptr;
  LV_GalleryPanel* gallery = nullptr;
};

// The bottom-menu analytics names the tab entered by its type number (My Painting is Mine, 2, at position 3), and
// each button's icons show through its animator's states.
TEST_F(HomeFlowsTest, EachTabEnteredLeavesItsMenuAnalyticsLineAndItsIconsShowThroughTheStates) {
  GameMainWindow* w = GameMainWindow::instance();
  ASSERT_NE(w, nullptr);
  struct Step {
    int button;
    const char* line;
  };
  const char* const lines[] = {"menu_Gallery", "menu_Daily", "menu_MyPainting", "menu_EventMenu"};
  for (const Step& s : {Step{3, "menu_MyPainting"}, Step{0, "menu_Gallery"}, Step{3, "menu_MyPainting"}}) {
    SCOPED_TRACE(testing::Message() << "button " << s.button);
    platform::EventRecorder::Get().Clear();
    ASSERT_TRUE(driver->Tap("GameMainWindow/Root/BottomMenu/MenuItem" + std::to_string(s.button) + "/ClickBtn"));
    ASSERT_TRUE(driver->WaitFrames(30));
    for (const char* line : lines) EXPECT_EQ(CountLaunchLine(line), line == std::string(s.line) ? 1 : 0) << line;
    for (int i = 0; i < 4; ++i) {
      GameMainWindowMenuItem* item = w->menuItems[static_cast<size_t>(i)].Get();
      const bool selected = i == s.button;
      EXPECT_EQ(item->selectingIcon->sceneObject()->ActiveSelf(), selected) << "item " << i;
      EXPECT_EQ(item->unSelectingIcon->sceneObject()->ActiveSelf(), !selected) << "item " << i;
    }
  }
}

// A catalogue without "Facebook" or "Bonus": the collected-picture handlers refresh, say so and stop there; with
// both classes the gallery shows the collected category, and the bonus category keeps its own list object.
TEST_F(HomeFlowsTest, CollectedPictureHandlersStopWithoutTheirClassAndShowItOtherwise) {
  UseCatalogue({"All", "Animals"});
  ASSERT_EQ(gallery->faceBookPos, -1);
  ASSERT_EQ(gallery->bonusPicPos, -1);
  gallery->OnClickCatalog(1);
  RaiseEvent(GameResponse::Data::onCollectedEventPics, [](CollectedEventPicsArgs& a) { a.picNameIDs = {"x"}; });
  GameResponse::Data::onCollectedBonusEventPics.Raise();
  EXPECT_EQ(gallery->choosingCatalogIndex, 1) << "no category -1";
  EXPECT_EQ(run->CountLines("the catalogue has no class \"Facebook\""), 1);
  EXPECT_EQ(run->CountLines("the catalogue has no class \"Bonus\""), 1);
  EXPECT_TRUE(gallery->allFacebookSinglePicInfos.empty());

  UseCatalogue({"All", "Facebook", "Animals", "Bonus"});
  gallery->OnClickCatalog(2);
  gallery->allPicInfos[3].picInfos.emplace_back("stale", "Bonus", 3, 0, PicUnlockType::None, false, true, false, false,
                                                false);
  const auto* bonusList = &gallery->allPicInfos[3].picInfos;
  GameResponse::Data::onCollectedBonusEventPics.Raise();
  EXPECT_EQ(gallery->choosingCatalogIndex, 3);
  EXPECT_EQ(&gallery->allPicInfos[3].picInfos, bonusList);
  EXPECT_EQ(gallery->allPicInfos[3].picInfos.size(),
            DataHelper::GetAllBonusCollectedEventPicIDs().value_or(std::vector<std::string>{}).size());
  RaiseEvent(GameResponse::Data::onCollectedEventPics, [](CollectedEventPicsArgs& a) { a.picNameIDs = {"x"}; });
  EXPECT_EQ(gallery->choosingCatalogIndex, 1);
  EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// Recommended ids go to the front of "Special", the last accepted first; painted pictures, long halves and unknown
// ids are skipped.
TEST_F(HomeFlowsTest, RecommendedPicturesGoToTheFrontOfTheSpecialCategory) {
  const auto* all = DataHelper::GetPicDatas("All");
  ASSERT_TRUE(all && all->size() >= 3);
  std::vector<std::string> plain;
  std::string longHalf;
  for (const PictureData* p : *all) {
    if (p->isLongItemTag) longHalf = p->nameID;
    else if (plain.size() < 3 && !DataHelper::IsPictureHasPainted(p->nameID)) plain.push_back(p->nameID);
  }
  ASSERT_EQ(plain.size(), 3u);
  auto painted = std::make_shared<MyPictureInfo>();
  painted->picNameID = plain[1];
  LoadedPlayerSave()->GetSaveData()->AddPic(painted);
  gallery->allPicInfos.emplace_back("Special", "", "");
  gallery->allPicInfos.back().picInfos.emplace_back("kept", "Special", 0, 0, PicUnlockType::None, false, false, false,
                                                    false, false);
  std::vector<std::string> ids = {plain[0], plain[1], "no_such_picture", plain[2]};
  if (!longHalf.empty()) ids.push_back(longHalf);
  LorviResponse::OnGetRecommendPics.Raise(ids);
  const auto& special = gallery->allPicInfos.back().picInfos;
  EXPECT_EQ(Ids(special, 3), (std::vector<std::string>{plain[2], plain[0], "kept"}));
  ASSERT_EQ(special.size(), 3u);
  EXPECT_EQ(special[0].pictureIndex, 2) << "the list's size before the insert";
  EXPECT_EQ(special[1].pictureIndex, 1);
  LorviResponse::OnGetRecommendPics.Raise({});
  EXPECT_EQ(special.size(), 3u);
}

// Back from the background: a pause the app's own ad caused shows nothing and clears the flag; the next resume
// past the cool-down offers the "back home" interstitial (not ready on this network); going away does nothing.
TEST_F(HomeFlowsTest, TheBackHomeInterstitialIsOfferedOnlyAfterAPauseTheAppDidNotCause) {
  GameAdEnableChecker* pacing = GameAdEnableChecker::InstanceNotAutoCreate();
  ASSERT_NE(pacing, nullptr);
  pacing->m_InsertClock = pacing->m_InsertCD + 100;
  LV_AdMgr::isWatchingAdPause = true;
  gallery->OnApplicationPause(false);
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 0);
  EXPECT_FALSE(LV_AdMgr::isWatchingAdPause);
  gallery->OnApplicationPause(true);
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 0);
  gallery->OnApplicationPause(false);
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 1);
  EXPECT_EQ(CountAnalytics("s_user_trigger_insert_fail"), 1);
  pacing->m_InsertClock = 0;
  gallery->OnApplicationPause(false);
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 1) << "within the cool-down";
}

// The consent window opens on the first show only, when the ad network asked and the player has not consented.
TEST_F(HomeFlowsTest, TheConsentWindowOpensOnTheFirstShowOnly) {
  // A process-wide singleton whose hub handler an earlier run's reset dropped: made afresh for this run.
  GDPRController::ResetInstanceForTests();
  ASSERT_NE(GDPRController::Instance(), nullptr);
  LorviResponse::OnCheckShowGDPRWindow.Raise();
  DataHelper::SetGDPRStatus(false);
  gallery->isFirstAfterShow = true;
  gallery->OnAfterShow();
  EXPECT_TRUE(mgr->IsShown("Panel_GDPR"));
  mgr->HideWindow("Panel_GDPR", false);
  gallery->OnAfterShow();
  EXPECT_FALSE(mgr->IsShown("Panel_GDPR"));
  EXPECT_TRUE(LV_GalleryPanel::IsGalleryShown());
  // The controller is a process-wide singleton: the next run must not inherit this run's question.
  GDPRController::ResetInstanceForTests();
}

// The coin window shown again while its final page waits to close: the pending close is cancelled, so the new
// page stays; a reward close offers the interstitial at most once.
TEST_F(HomeFlowsTest, TheCoinWindowShownAgainCancelsThePendingClose) {
  DailyCoinHelper::ShowNormalCoinWindow();
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  auto* w = Window<Panel_DailyCoin>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_coinText->text(), "+80");
  EXPECT_EQ(w->m_coinAnimator->currentState(), "coin_amin_VIP");
  ASSERT_TRUE(driver->WaitFrames(kFps / 2));
  EXPECT_GT(w->m_coinAnimator->transform()->localScale().x, 0.5f) << "the coin grows in through its track";
  mgr->HideWindow("Panel_DailyCoin", false);
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin"));
  DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  ASSERT_TRUE(driver->WaitFrames(kFps * 2));
  EXPECT_TRUE(mgr->IsShown("Panel_DailyCoin")) << "the earlier close did not hide the new page";
  EXPECT_TRUE(Panel_DailyCoin::isWindwoShow(w->m_ShopBackFreeCoinWindow.Get()));
  mgr->HideWindow("Panel_DailyCoin", false);
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin"));
  // The tripled gift's window: the plain gift, then the background tap and the automatic close both end it.
  ASSERT_NE(mgr->ShowWindow("Panel_DailyCoin"), nullptr);
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  w->CheckWindowShow();
  ASSERT_TRUE(driver->WaitFrames(20));
  w->OnClickCloseDoubleCoinBtn();
  ASSERT_TRUE(driver->WaitFrames(20));
  w->OnClickCloseFinalGetCoinBtn();
  w->OnClickCloseFinalGetCoinBtn();
  ASSERT_TRUE(driver->WaitFrames(2 * kFps));
  EXPECT_EQ(CountAnalytics("s_insert_trigger"), 1);
}

// A toast's timer runs in game time: at time scale 0 the bubble stays, and a toast shown again restarts at scale 1.
// The notice windows take no taps and never become the top window, so the back key reaches the window under them.
TEST_F(HomeFlowsTest, ToastsWaitOnGameTimeAndTheBackKeyReachesTheWindowUnderThem) {
  ASSERT_TRUE(driver->Tap("GameMainWindow/Root/Panels/LV_GalleryPanel/TopBar/SettingBtn"));
  ASSERT_TRUE(driver->WaitShown("Panel_GameSetting"));
  engine::Time::SetScale(0);
  NoticeHelper::ShowAdNotReady();
  NoticeHelper::ShowUseAdToken();
  auto* toast = Window<Panel_Notice>();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(driver->WaitFrames(kFps * 4));
  EXPECT_TRUE(toast->isBubbleShown()) << "a paused game keeps the toast";
  EXPECT_NE(mgr->GetTopWindow(), toast);
  for (auto* g : toast->rect_notice->sceneObject()->GetComponentsInChildren<engine::Graphic>(true))
    EXPECT_FALSE(g->raycast_target) << g->sceneObject()->name() << " would take a tap";
  ASSERT_TRUE(driver->Back());
  ASSERT_TRUE(driver->WaitHidden("Panel_GameSetting"));
  engine::Time::SetScale(1);
  ASSERT_TRUE(driver->WaitFrames(kFps));
  NoticeHelper::ShowAdNotReady();
  ASSERT_TRUE(driver->WaitFrames(kFps * 2 - 10));
  EXPECT_TRUE(toast->isBubbleShown()) << "restarted by the second toast";
  ASSERT_TRUE(driver->WaitFrames(20));
  EXPECT_FALSE(toast->isBubbleShown());
}

// The coin label shows the ad tokens from the panel's set-up on and follows every change.
TEST_F(HomeFlowsTest, TheCoinLabelFollowsTheBalance) {
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(gallery->m_coinText->text(), std::to_string(player->AdToken()));
  for (int coins : {0, 7, 1234}) {
    player->AdToken(coins);
    EXPECT_EQ(gallery->m_coinText->text(), std::to_string(coins));
  }
}

// The free-coin button: a held token pays for the video (the gallery adds 80 and the coin window shows +80 without
// changing the balance again); with no token and no video the toast says so and nothing is added.
TEST_F(HomeFlowsTest, TheFreeCoinButtonRewardsOrShowsTheToast) {
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  ASSERT_NE(player, nullptr);
  const std::string button = "GameMainWindow/Root/Panels/LV_GalleryPanel/TopBar/FreeCoinBtn";
  player->AdToken(2);
  ASSERT_TRUE(driver->Tap(button));
  ASSERT_TRUE(driver->WaitShown("Panel_DailyCoin"));
  EXPECT_EQ(player->AdToken(), 2 - 1 + 80);
  auto* w = Window<Panel_DailyCoin>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_coinText->text(), "+80");
  EXPECT_TRUE(Panel_DailyCoin::isWindwoShow(w->m_FinalGetCoinWindow.Get()));
  EXPECT_EQ(CountAnalytics("s_video_reward"), 1);
  ASSERT_TRUE(driver->WaitHidden("Panel_DailyCoin", UiTimeout::Frames(3 * kFps)));
  EXPECT_EQ(player->AdToken(), 81) << "the window adds nothing";
  player->AdToken(0);
  ASSERT_TRUE(driver->Tap(button));
  EXPECT_EQ(player->AdToken(), 0);
  EXPECT_EQ(CountAnalytics("s_video_notready"), 1);
  auto* toast = Window<Panel_Notice>();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->isBubbleShown());
  EXPECT_EQ(toast->lb_notice->text(), "The Ad is not ready.");
  EXPECT_FALSE(mgr->IsShown("Panel_DailyCoin"));
}

}  // namespace
