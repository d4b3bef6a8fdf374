#pragma once

#include <gtest/gtest.h>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/SDK_Remote.h"
#include "ads_analytics/SDK_ThirdPart.h"
#include "platform/analytics_service.h"
#include "platform/deliver.h"
#include "platform/event_recorder.h"
#include "platform/host_activity.h"
#include "platform/remote_config_service.h"
#include "platform/social_sdk.h"

// Resets the SDK layer and its stand-ins around each test; Frame() runs what the services deliver next frame.
class AnalyticsTest : public ::testing::Test {
 public:
  // Starts both services for fixtures that do not derive from this one.
  static void StartServicesForOthers() {
    SDK_ThirdPart::Init();
    for (int i = 0; i < 3; ++i) platform::RunDueDeliveries();
  }

  static void ResetAll() {
    platform::ResetDeliveries();
    platform::EventRecorder::Get().Clear();
    platform::EventRecorder::Get().SetDataFolder({});
    platform::AnalyticsService::Get().Reset();
    platform::SocialSdk::Get().Reset();
    platform::RemoteConfigService::Get().Reset();
    platform::HostActivity::Get().Reset();
    SDK_ThirdPart::Reset();
    SDK::LV_SDKMgrr::ResetForTests();
    SDK_Remote::Reset();
    EventMgr::Reset();
    AnalyticsEnvironment::Reset();
    // Without the engine's frame the SDK callbacks' queue runs its actions at once.
    AnalyticsEnvironment::Get().postToMain = [](std::function<void()> fn) { fn(); };
  }

 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) platform::RunDueDeliveries();
  }

  // Starts both services and lets them become ready.
  static void StartServices() {
    SDK_ThirdPart::Init();
    Frame(3);
  }

  static std::vector<platform::RecordedEvent> Sent(std::string_view service) {
    return platform::EventRecorder::Get().EventsOf(service);
  }

  static platform::RecordedEvent Last(std::string_view service) {
    auto events = Sent(service);
    if (events.empty()) {
      ADD_FAILURE() << "nothing sent to " << service;
      return {};
    }
    return events.back();
  }
};
