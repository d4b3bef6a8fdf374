#include "app_shell/PushManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "engine/core/destroy.h"
#include "framework/hubs/GameResponse.h"
#include "loaded_save_fixture.h"

namespace {

// An SDK manager that keeps the reminders handed to the host.
class PushHost : public SDK::LV_SDKMgrr {
 public:
  struct Push {
    std::string title, content;
    int hour;
  };
  static inline std::vector<Push> pushes;
  void OpenPush(const std::string& title, const std::string& content, int hour) override {
    pushes.push_back({title, content, hour});
  }
};

class PushManagerTest : public LoadedSaveTest {
 protected:
  void SetUp() override {
    LoadedSaveTest::SetUp();
    PushHost::pushes.clear();
  }
};

TEST_F(PushManagerTest, TheLoadedDataHandsThePlannedReminderToTheHostOnceAndNotAfterTheManagerIsGone) {
  SDK::LV_SDKMgrr::InstallOnNewObject<PushHost>();
  PushManager* push = PushManager::Instance();
  ASSERT_NE(push, nullptr);
  RaiseEvent(GameResponse::Common::onDataInitFinish);
  ASSERT_EQ(PushHost::pushes.size(), 1u);
  EXPECT_EQ(PushHost::pushes[0].title, "Brimvale");
  EXPECT_FALSE(PushHost::pushes[0].content.empty());
  EXPECT_GE(PushHost::pushes[0].hour, 0);
  EXPECT_LE(PushHost::pushes[0].hour, 23);

  // Destroyed at once rather than at the end of a frame, because the event is raised again on the
  // next line. The count then has to stay at the 1 from the first raise.
  engine::DestroyImmediate(push->sceneObject());
  RaiseEvent(GameResponse::Common::onDataInitFinish);
  EXPECT_EQ(PushHost::pushes.size(), 1u) << "the destroyed manager still listened";
}

// The SDK manager's start is what makes the scheduler.
TEST_F(PushManagerTest, TheSdkManagersStartMakesTheScheduler) {
  // The hook has to be in place before InitSDKManager runs. The check for null below shows that no
  // manager exists yet, without which the last check would prove nothing.
  AnalyticsEnvironment::Get().initPushManager = &PushManager::Create;
  ASSERT_EQ(PushManager::InstanceNotAutoCreate(), nullptr);
  SDK::LV_SDKMgrr::InstallOnNewObject<PushHost>()->InitSDKManager();
  EXPECT_NE(PushManager::InstanceNotAutoCreate(), nullptr);
}

}  // namespace
