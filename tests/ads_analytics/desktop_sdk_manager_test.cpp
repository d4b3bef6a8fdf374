/*
 * Checks which SDK manager becomes the running instance and whether the host's video replies reach
 * it. Both tests hand a manager to one shared build step, which hangs two callbacks on it, asks
 * for a video and lets the replies arrive. The desktop manager, installed before the first
 * Instance() call, must hear the scripted replies; the base manager must stay silent.
 */
#include "ads_analytics/LVDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads_analytics/AdsAnalyticsModule.h"
#include "engine/core/scene_object.h"
#include "platform/event_recorder.h"
#include "platform/host_activity.h"
#include "platform/video_maker.h"
#include "support/test_world.h"

namespace {

using namespace SDK;
using platform::VideoMaker;

class DesktopSdkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAdsAnalyticsModule();
    world = std::make_unique<testing_support::TestWorld>();
    LV_SDKMgrr::ResetForTests();
    VideoMaker::Get().Reset();
  }
  // Runs in the reverse order of SetUp: the managers live on scene objects, so the world goes
  // last.
  void TearDown() override {
    VideoMaker::Get().Reset();
    LV_SDKMgrr::ResetForTests();
    platform::HostActivity::Get().Reset();
    world.reset();
  }
  // Fills the caller's vectors by reference, so they must outlive the replies. Waiting for the
  // maker alone is not enough: the frames stepped afterwards let its replies be delivered. A
  // failed wait leaves only this helper, and the calling test carries on.
  void Build(LV_SDKMgrr* manager, std::vector<float>& progress, std::vector<bool>& results) {
    manager->CreateVideoProgressCallback = [&](float p) { progress.push_back(p); };
    manager->CreateVideoResultCallback = [&](bool ok) { results.push_back(ok); };
    manager->CreateVideo(world->DataDir() + "/VelmoVideo", world->DataDir() + "/VelmoVideoRuntime/a.mp4", 16, "{}");
    ASSERT_TRUE(VideoMaker::Get().WaitIdle(5000));
    world->StepFrames(3);
  }
  std::unique_ptr<testing_support::TestWorld> world;
};

// Installed before the first read, the desktop manager is the one that runs and hears the host's video replies.
TEST_F(DesktopSdkManagerTest, TheInstalledManagerRunsAndHearsTheVideoMaker) {
  LV_SDKMgrr* installed = LVDesktop::Install();
  ASSERT_EQ(LV_SDKMgrr::Instance(), installed);
  EXPECT_STREQ(installed->ClassName(), "LVDesktop");
  EXPECT_EQ(installed->sceneObject()->name(), LV_SDKMgrr::kObjectName);
  VideoMaker::Get().SetScript(VideoMaker::Script{{0.25f, 0.75f}, VideoMaker::ScriptEnd::Success});
  EXPECT_TRUE(installed->isCanCreateVideo());
  std::vector<float> progress;
  std::vector<bool> results;
  Build(installed, progress, results);
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(results, std::vector<bool>{true});

  installed->DeviceVibrate(DeviceVibrateLevel::level2);
  auto recorded = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHost);
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.back().name, "vibrator");
  // A second install keeps the manager that runs.
  world->ExpectLog(engine::LogType::Warning, "already runs");
  EXPECT_EQ(LVDesktop::Install(), installed);
}

// Without the install the base manager runs: it asks the host nothing and never hears a video reply.
TEST_F(DesktopSdkManagerTest, TheBaseManagerIgnoresVideoWork) {
  LV_SDKMgrr* base = LV_SDKMgrr::Instance();
  EXPECT_STREQ(base->ClassName(), "LV_SDKMgrr");
  // The script would succeed, so the silence below comes from the manager and not from a maker
  // with nothing to say.
  VideoMaker::Get().SetScript(VideoMaker::Script{{0.5f}, VideoMaker::ScriptEnd::Success});
  std::vector<float> progress;
  std::vector<bool> results;
  Build(base, progress, results);
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(platform::HostActivity::Get().CallsOf("CreateVideo").empty());
}

}  // namespace
