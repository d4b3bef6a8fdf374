/*
 * Gives the ad tests a stepped world, a wallet that counts its calls, and helpers to configure the
 * network, start the ads, advance time and count recorded events. SetUp builds the analytics base
 * before the world, and TearDown removes them in reverse. Configure comes before StartAds when the
 * first load should follow the settings.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/AdTMgr.h"
#include "ads_analytics/AdsAnalyticsModule.h"
#include "ads_analytics/AdtUnits.h"
#include "ads_analytics/LV_AdMgr.h"
#include "analytics_fixture.h"
#include "engine/core/engine.h"
#include "platform/ad_network.h"
#include "support/test_world.h"

// A world with the ad network on the test clock (the real clock moves by the frame delta) and a player wallet in
// memory. StartAds() runs the start-up: facade, manager, the four units loaded.
class AdTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    world_ = std::make_unique<testing_support::TestWorld>();
    RegisterAdsAnalyticsModule();
    // The services' queue runs through the frame here, like the ad events.
    AnalyticsEnvironment::Get().postToMain = [](std::function<void()> fn) { platform::DeliverLater(std::move(fn)); };
    AdPlayerWallet& w = AdPlayerWallet::Get();
    w.getAdToken = [this] { return tokens_; };
    w.setAdToken = [this](int v) {
      tokens_ = v;
      tokenChanges_++;
    };
    w.addFinishedVideo = [this] { finishedVideos_++; };
    w.addFinishedInterstitial = [this] { finishedInterstitials_++; };
    w.addWatchVideoCount = [this] { watchCount_++; };
    w.showUseAdTokenTip = [this] { tips_++; };
    // Tests that loop over cases call TearDown and SetUp on the same fixture object, so the
    // counters have to be zeroed here.
    tokens_ = tokenChanges_ = finishedVideos_ = finishedInterstitials_ = watchCount_ = tips_ = 0;
    pauseToken_ = 0;
  }
  void TearDown() override {
    world_.reset();
    AnalyticsTest::TearDown();
  }

  void Configure(const std::string& json) {
    platform::AdNetwork::Get().Configure(platform::ParseAdNetworkSettings(json));
  }

  void StartAds() {
    LV_AdMgr::Instance();
    ADMediation_SDK::Instance()->InitSDKManager(nullptr);
    // Waits for the facade alone; a test that needs a loaded ad has to pump for it.
    Pump([] { return ADMediation_SDK::Instance()->isInit; }, "facade started");
  }
  // The default limit is 7200 frames, 120 s at 60 frames a second.
  bool Pump(const std::function<bool()>& pred, const char* what, int frames = 60 * 120) {
    return world_->PumpUntil(pred, frames, 20000, what);
  }
  // Adding 0.5 rounds to the nearest frame, so 28.1 s gives 1686 frames even if the product lands
  // just below.
  void Seconds(double s) { world_->StepFrames(static_cast<int>(s * 60 + 0.5)); }

  int Sent(const std::string& name) const {
    int n = 0;
    for (auto& e : platform::EventRecorder::Get().Events())
      if (e.name == name) n++;
    return n;
  }
  int Impressions(const std::string& type) const {
    int n = 0;
    for (auto& e : platform::EventRecorder::Get().Events())
      if (e.name == "AdImpression" && e.params.value("ad_type", "") == type) n++;
    return n;
  }

  std::unique_ptr<testing_support::TestWorld> world_;
  int tokens_ = 0, tokenChanges_ = 0, finishedVideos_ = 0, finishedInterstitials_ = 0, watchCount_ = 0, tips_ = 0;
  int pauseToken_ = 0;
};
