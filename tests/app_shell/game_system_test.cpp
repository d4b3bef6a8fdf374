/*
 * Checks how GameSystem sets up the engine for each platform and handles pause, quit and time
 * scale, then checks the camera, layout and layer helpers of GameUtil. The GameSystem tests
 * replace the Host hooks with recorders before the instance is created, because creating it
 * already applies the engine parameters. Host, the run flags and the log level are global, so the
 * fixture restores them after each test. The GameUtil tests build small scenes in a test world and
 * compare the results with hand-computed values.
 */
#include "framework/GameSystem.h"

#include <gtest/gtest.h>

#include "framework/GlobalData.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "support/test_world.h"

namespace {

class GameSystemTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A fresh Host drops the hooks, which refer to this fixture or to a test's local variables.
    GameSystem::Host::Get() = GameSystem::Host{};
    GlobalData::ResetRunFlags();
    // Creating GameSystem can raise the minimum log level, which would silence warnings in later
    // tests.
    engine::SetLogMinimum(engine::LogType::Log);
  }
  GameSystem* Start(GamePlatform platform) {
    // Platform and apply hook must be in place before Instance(), since the first call creates the
    // system and reports its parameters at once.
    GameSystem::Host::Get().platform = platform;
    GameSystem::Host::Get().apply = [this](const GameSystem::EngineParams& p) { applied_.push_back(p); };
    GameSystem* system = GameSystem::Instance();
    system->onApplicationPauseCallback.Add(
        [this](bool p) { events_.push_back(p ? "pause cb true" : "pause cb false"); });
    system->onPauseGame.Add(
        [this] { events_.push_back("pause game, scale " + std::to_string(engine::Time::Scale())); });
    system->onResumeGame.Add(
        [this] { events_.push_back("resume game, scale " + std::to_string(engine::Time::Scale())); });
    return system;
  }
  testing_support::TestWorld world_;
  std::vector<GameSystem::EngineParams> applied_;
  std::vector<std::string> events_;
};

TEST_F(GameSystemTest, PauseAndResumeAreRaisedOnlyOnAChange) {
  GameSystem* system = Start(GamePlatform::Android);
  engine::Engine::SendPause(true);
  EXPECT_FALSE(GlobalData::isInApp);
  engine::Engine::SendPause(true);
  engine::Engine::SendPause(false);
  EXPECT_TRUE(GlobalData::isInApp);
  engine::Engine::SendPause(false);
  // The general callback comes first on every report. The pause or resume event follows only on a
  // change, and by then the time scale is already 0 or 1.
  EXPECT_EQ(events_, (std::vector<std::string>{"pause cb true", "pause game, scale 0.000000", "pause cb true",
                                               "pause cb false", "resume game, scale 1.000000", "pause cb false"}));
  EXPECT_FALSE(system->IsPause());
}

TEST_F(GameSystemTest, EngineParametersByPlatform) {
  GameSystem* system = Start(GamePlatform::DesktopPlayer);
  ASSERT_EQ(applied_.size(), 1u);
  EXPECT_EQ(applied_[0].vSyncCount, 1);
  EXPECT_TRUE(applied_[0].runInBackground);
  // The desktop window is 0.6 of the 1080 by 1920 design size: 1080 * 0.6 = 648 and 1920 * 0.6 =
  // 1152.
  EXPECT_EQ(applied_[0].windowWidth, 648);
  EXPECT_EQ(applied_[0].windowHeight, 1152);
  EXPECT_EQ(applied_[0].targetFrameRate, 60);
  EXPECT_EQ(system->screenWidth(), 1080);
  EXPECT_EQ(system->screenHeight(), 1920);
  EXPECT_FALSE(engine::LogEnabled(engine::LogType::Warning));  // only errors and exceptions from now on
  EXPECT_TRUE(engine::LogEnabled(engine::LogType::Error));
  EXPECT_TRUE(system->sceneObject()->hidden());
}

TEST_F(GameSystemTest, PhonesTurnVerticalSyncOffAndKeepTheWindow) {
  Start(GamePlatform::Android);
  ASSERT_EQ(applied_.size(), 1u);
  EXPECT_EQ(applied_[0].vSyncCount, 0);
  EXPECT_FALSE(applied_[0].runInBackground);
  // Unlike on the desktop, no window size is requested, so the width stays 0.
  EXPECT_EQ(applied_[0].windowWidth, 0);
  EXPECT_EQ(applied_[0].targetFrameRate, 60);
}

TEST_F(GameSystemTest, QuitOnlyOnAndroid) {
  int quits = 0, willQuit = 0;
  // Set before Start, which fills in only the platform and the apply hook and so leaves this one
  // in place.
  GameSystem::Host::Get().quit = [&] { ++quits; };
  GameSystem* system = Start(GamePlatform::DesktopPlayer);
  system->onApplicationWillQuitCallback.Add([&] { ++willQuit; });
  system->QuitGame();
  // Neither count can be negative, so a sum of 0 means that the handler and the quit hook both
  // stayed silent.
  EXPECT_EQ(quits + willQuit, 0);
  // The same object now quits, which shows that the platform is read at the call and not
  // remembered from creation.
  GameSystem::Host::Get().platform = GamePlatform::Android;
  system->QuitGame();
  EXPECT_EQ(willQuit, 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(GameSystemTest, TheIPhoneIgnoresThePauseReport) {
  Start(GamePlatform::IPhone);
  engine::Engine::SendPause(true);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(GlobalData::isInApp);
}

TEST_F(GameSystemTest, TimeScaleIsNeverNegative) {
  GameSystem* system = Start(GamePlatform::Android);
  system->SetTimeScale(-2.f);
  // The scale is read after a frame step, so the check does not depend on the new value showing at
  // once.
  world_.StepFrame();
  EXPECT_EQ(engine::Time::Scale(), 0.0);
  system->SetTimeScale(0.5f);
  world_.StepFrame();
  EXPECT_EQ(engine::Time::Scale(), 0.5);
}

}  // namespace

#include "framework/GameUtil.h"
#include "engine/render/camera.h"

namespace {

TEST(GameUtilCamera, ScreenSizeToWorldSizeForBothProjections) {
  testing_support::TestWorld world;
  auto* camera = engine::SceneObject::Create("cam")->AddComponent<engine::Camera>();
  // Half the screen height in pixels is the base of both formulas, because the orthographic size
  // and half the field of view each cover that half.
  const float half = camera->pixelHeight() * 0.5f;
  ASSERT_GT(half, 0.f);
  camera->orthographic = true;
  camera->orthographicSize = 5;
  // Half the screen spans 5 world units, so one pixel is 5 / half units. On a screen 1920 pixels
  // high, 100 pixels give 100 * 5 / 960, about 0.52.
  EXPECT_FLOAT_EQ(GameUtil::ScreenSizeToWorldSize(100.f, camera, 0.f), 100.f * 5.f / half);
  camera->orthographic = false;
  camera->fieldOfView = 60;
  // 0.5235988 is 30 degrees in radians, half of the 60 degree view. half / tan(30°) is the view
  // distance in pixels, about 1663 for a height of 1920, so 100 pixels at depth 10 give about
  // 0.60. The depth is passed as -10 and the result is still positive, so its sign does not
  // matter.
  EXPECT_NEAR(GameUtil::ScreenSizeToWorldSize(100.f, camera, -10.f), 100.f * 10.f / (half / std::tan(0.5235988f)),
              1e-4);
  camera->transform()->SetPosition({0, 0, -10});  // the default camera looks along +z
  // This overload takes a world point. The camera stands at z = -10 and the point at the origin,
  // so the depth is again 10 and the expected value is unchanged.
  EXPECT_NEAR(GameUtil::ScreenSizeToWorldSize(100.f, camera, engine::Vector3{0, 0, 0}),
              100.f * 10.f / (half / std::tan(0.5235988f)), 1e-3);
  // The tangent of a zero angle is 0 and would end up as a divisor, so the helper has to answer 0
  // here, as it does for a null camera.
  camera->fieldOfView = 0;
  EXPECT_EQ(GameUtil::ScreenSizeToWorldSize(100.f, camera, 10.f), 0.f);
  EXPECT_EQ(GameUtil::ScreenSizeToWorldSize(100.f, nullptr, 10.f), 0.f);
}

}  // namespace

#include "engine/canvas/rect_transform.h"
#include "engine/physics/layers.h"

namespace {

TEST(GameUtilLayout, RowOfChildrenCentredOnTheParent) {
  testing_support::TestWorld world;
  engine::SceneObject* parent = engine::SceneObject::Create("row");
  engine::EnsureRectTransform(parent);
  std::vector<engine::RectTransform*> rects;
  for (float w : {100.f, 200.f, 300.f}) {
    engine::SceneObject* child = engine::SceneObject::Create("c", parent->transform());
    auto* r = engine::EnsureRectTransform(child);
    r->set_size_delta({w, 50.f});
    rects.push_back(r);
  }
  engine::SceneObject* hidden = engine::SceneObject::Create("hidden", parent->transform());
  engine::EnsureRectTransform(hidden)->set_size_delta({999.f, 50.f});
  hidden->SetActive(false);  // inactive children take no place
  GameUtil::LayoutAllChildPos(parent->transform(), true, false, 10.f, 0.f);
  // The row is 100 + 200 + 300 plus two gaps of 10, which makes 620, so it starts at -310. The
  // centres follow: -310 + 50 = -260, then -200 + 100 = -100, then 10 + 150 = 160. The hidden
  // child's 999 would shift all three.
  EXPECT_FLOAT_EQ(rects[0]->anchored_position().x, -260.f);
  EXPECT_FLOAT_EQ(rects[1]->anchored_position().x, -100.f);
  EXPECT_FLOAT_EQ(rects[2]->anchored_position().x, 160.f);
  GameUtil::LayoutAllChildPos(nullptr, true, false, 10.f, 0.f);  // nothing, no crash
}

TEST(GameUtilLayout, LayerDeep) {
  testing_support::TestWorld world;
  engine::SceneObject* root = engine::SceneObject::Create("root");
  // The leaf sits two levels below the root, so a helper that changed only direct children would
  // fail.
  engine::SceneObject* leaf =
      engine::SceneObject::Create("leaf", engine::SceneObject::Create("mid", root->transform())->transform());
  GameUtil::SetLayerDeep(root->transform(), "UI");
  EXPECT_EQ(leaf->layer(), engine::Layers::kUI);
  GameUtil::SetLayerDeep(root->transform(), "");
  GameUtil::SetLayerDeep(root->transform(), "NoSuchLayer");
  // An unknown layer name must leave the earlier layer in place, not reset it to a default.
  EXPECT_EQ(leaf->layer(), engine::Layers::kUI);
}

}  // namespace
