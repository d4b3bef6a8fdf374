#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "ad_fixture.h"
#include "ads_analytics/AdLorviPC.h"

namespace {

TEST(AdLorviPCTest, TheDesktopAgentDoesNothingAndOneCallIsNotImplemented) {
  std::unique_ptr<AdLorviAgent> agent = std::make_unique<AdLorviPC>();
  agent->init("key", nullptr);
  agent->loadRewardedVideo();
  agent->showRewardedVideo("scene");
  agent->loadInterstitial("id");
  agent->showBanner(true);
  EXPECT_FALSE(agent->isInitialized());
  EXPECT_FALSE(agent->isRewardedVideoReady());
  EXPECT_FALSE(agent->isRewardedVideoReady("id"));
  EXPECT_FALSE(agent->isInterstitialReady());
  EXPECT_FALSE(agent->isInterstitialReady("id"));
  EXPECT_FALSE(agent->IsNativeReady());
  EXPECT_THROW(agent->ShowCloseBannerBtn(true), std::logic_error);
}

// The ad manager as the maker SDK's init listener: a report from the SDK's own thread reaches the completion or
// failure step on the main thread.
class MakerInitListenerThreads : public AdTest {};

TEST_F(MakerInitListenerThreads, SuccessMakesTheUnitsAndErrorReportsFalse) {
  Configure(R"({"init_latency": 1000})");  // the network's own report comes far too late to matter here
  std::vector<bool> done;
  AdTMgr* mgr = AdTMgr::Instance();
  ASSERT_TRUE(mgr);
  mgr->Initialize([&](bool ok) { done.push_back(ok); });
  static_cast<AdlorviInitListener*>(mgr)->onError("no network");
  EXPECT_TRUE(done.empty()) << "the report waits for the main thread";
  world_->ExpectLog(engine::LogType::Error, "init fail");
  world_->StepFrame();
  ASSERT_FALSE(done.empty());
  EXPECT_FALSE(done[0]);
  EXPECT_FALSE(mgr->HasUnits());
  std::thread host([mgr] { static_cast<AdlorviInitListener*>(mgr)->onSuccess(); });
  host.join();
  Pump([&] { return mgr->HasUnits(); }, "units made");
  EXPECT_TRUE(mgr->HasUnits());
  EXPECT_EQ(done.back(), true);
}

}  // namespace
