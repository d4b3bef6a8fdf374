#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRoot.h"
#include "app_shell/GameManager.h"
#include "framework/GameSystem.h"
#include "framework/GameUtil.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "app_shell/GameSoundCtr.h"
#include "framework/SeamRegistry.h"
#include "content/catalogue/DataSaver.h"

namespace {

namespace fs = std::filesystem;

// The real app root, started headless as the executable starts it (the network kept on the loopback host), in a
// data folder of its own; the log's errors are collected.
class AppRootRun : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("brimvale-app-root-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    engine::SetLogSink([this](engine::LogType type, std::string_view text) {
      if (type != engine::LogType::Error && type != engine::LogType::Exception && type != engine::LogType::Assert)
        return;
      std::lock_guard lock(mutex);
      errors.emplace_back(text);
    });
  }
  void TearDown() override {
    root.Stop();
    engine::SetLogSink(nullptr);
    engine::ResetLog();
    engine::SetLogFile("");
    fs::remove_all(base);
  }
  AppRootOptions Options(const std::string& leaf) const {
    AppRootOptions o;
    o.dataDir = (base / leaf).string();
    o.headless = true;
    o.fixedDelta = 1.0 / 60.0;
    o.loopbackNetworkOnly = true;
    return o;
  }
  // Frames with a millisecond of real time each (the data load reads on workers), bounded.
  bool PumpUntilDataLoaded(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      const DataManager* data = DataManager::InstanceNotAutoCreate();
      if (data && data->isDone()) return true;
      engine::Engine::StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::vector<std::string> Errors() {
    std::lock_guard lock(mutex);
    return errors;
  }

  fs::path base;
  AppRoot root;
  std::mutex mutex;
  std::vector<std::string> errors;
};

TEST_F(AppRootRun, StartsAndStopsTwiceInOneProcessEachTimeAfresh) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(root.Start(Options("data" + std::to_string(round))));
    EXPECT_EQ(AppRoot::Current(), &root);
    EXPECT_EQ(root.dataDir(), (base / ("data" + std::to_string(round))).string());
    EXPECT_NE(GameManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_NE(GameSystem::InstanceNotAutoCreate(), nullptr);
    EXPECT_NE(DataSaver::InstanceNotAutoCreate(), nullptr);
    EXPECT_NE(GameSoundCtr::InstanceNotAutoCreate(), nullptr);
    // The steps that made objects, in the documented order.
    // The game manager's one step makes the app's managers (the game system, the saver, the sound, the data).
    EXPECT_EQ(root.stepsWithLiveObjects(),
              (std::vector<std::string>{"window manager", "game manager", "painting clock", "picture room",
                                        "skeleton loader", "album saver"}));
    // A second root cannot start beside this one.
    AppRoot other;
    EXPECT_FALSE(other.Start(Options("other")));
    // Fixed frames: 120 frames are two seconds of app time, of the real clock too.
    engine::Engine::StepFrames(120);
    EXPECT_NEAR(engine::Time::Real(), 2.0, 1e-6);
    root.Stop();
    EXPECT_EQ(AppRoot::Current(), nullptr);
    EXPECT_EQ(DataSaver::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(GameSystem::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(GameManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(engine::World::ObjectCount(), 0);
    EXPECT_TRUE(SeamRegistry::Get().seams().empty());
    EXPECT_FALSE(static_cast<bool>(DataSaver::checkPaintSave)) << "a seam was left connected after stop";
    EXPECT_FALSE(GameUtil::HasCanvasSizeSource());
  }
  // The second start read its own folder: the first one's log is not the second one's.
  EXPECT_TRUE(fs::exists(base / "data0" / "logs" / "brimvale.log"));
  EXPECT_TRUE(fs::exists(base / "data1" / "logs" / "brimvale.log"));
}

TEST_F(AppRootRun, EverySeamOfTheStartedAppIsConnected) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  ASSERT_TRUE(root.Start(Options("data")));
  ASSERT_TRUE(PumpUntilDataLoaded(5000)) << "the start-up data load did not finish";
  engine::Engine::StepFrames(5);
  const SeamRegistry& seams = SeamRegistry::Get();
  EXPECT_GT(seams.seams().size(), 20u);
  EXPECT_EQ(seams.UnsetConnected(), std::vector<std::string>{}) << "seams left at their neutral default";
  std::vector<std::string> pending;
  for (const SeamRegistry::Seam* s : seams.Pending()) pending.push_back(s->name + " <- " + s->owner);
  EXPECT_EQ(pending, std::vector<std::string>{}) << "seams no owner connects";
  // The seams whose owners come later hold named least forms; each later piece replaces its own.
  std::vector<std::string> leastForms;
  for (const SeamRegistry::Seam* s : seams.LeastForms()) leastForms.push_back(s->name + " = " + s->owner);
  EXPECT_EQ(leastForms, std::vector<std::string>{});
  // The window host feeds the game system: the desktop player's window size.
  EXPECT_EQ(root.requestedWindowSize(), (std::pair<int, int>{648, 1152}));
  ASSERT_NE(GameSystem::InstanceNotAutoCreate(), nullptr);
  EXPECT_EQ(GameSystem::InstanceNotAutoCreate()->screenWidth(), 648);
  EXPECT_EQ(GameSystem::InstanceNotAutoCreate()->screenHeight(), 1152);
  // The window manager's root canvas matches the design width: its active size is the design size.
  EXPECT_NEAR(GameUtil::GetUICanvasSize().first, 1080.f, 0.01f);
  EXPECT_NEAR(GameUtil::GetUICanvasSize().second, 1920.f, 0.01f);
  // A normal start logs no error, but for the one the built-in remote defaults still cause (they hold no
  // promotion record yet); once they do, this list empties.
  const std::vector<std::string> known = {"promotionConfig m_promotionConfig is null"};
  std::vector<std::string> unexpected;
  for (const std::string& e : Errors())
    if (std::find(known.begin(), known.end(), e) == known.end()) unexpected.push_back(e);
  EXPECT_EQ(unexpected, std::vector<std::string>{});
}

}  // namespace
