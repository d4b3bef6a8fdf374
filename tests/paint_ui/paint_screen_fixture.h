#pragma once

// The paint screen on the real app (started headless through its root, fixed 1/60 s frames), shown with a small
// fixture picture of a few colours whose progress the test paints by hand, as the paint engine's records would be
// painted. The paint engine itself is not running: the test raises its events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/tools/HintTool_Third.h"
#include "paint_ui/tools/PaintViewTool_Third.h"
#include "paint_ui/windows/Panel_PaintView_Third.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace paint_screen_test {

// Colours 1..n with the given room counts; rooms painted by Paint move from remaining to painted.
class FixturePicture : public IPaintRuntimeData {
 public:
  explicit FixturePicture(const std::vector<int>& roomsPerColour) {
    int room = 1;
    for (std::size_t g = 0; g < roomsPerColour.size(); ++g) {
      auto group = std::make_shared<RuntimeRoomGroup>();
      group->groupID = static_cast<int>(g) + 1;
      const float shade = static_cast<float>(g) / static_cast<float>(roomsPerColour.size());
      group->color = engine::Color{0.9f - shade * 0.8f, 0.5f, 0.2f + shade * 0.6f, 1.f};
      for (int r = 0; r < roomsPerColour[g]; ++r) {
        auto rr = std::make_shared<RuntimeRoom>();
        rr->roomID = room++;
        rr->color = group->color;
        group->allRooms.push_back(rr);
        group->remainRooms.push_back(rr);
      }
      groups.push_back(group);
    }
  }
  // Paints n rooms of a colour; true when the colour is then complete.
  bool Paint(int groupId, int n = 1) {
    RuntimeRoomGroup& g = *groups[static_cast<std::size_t>(groupId - 1)];
    for (int i = 0; i < n && !g.remainRooms.empty(); ++i) {
      g.paintedRooms.push_back(g.remainRooms.front());
      g.remainRooms.erase(g.remainRooms.begin());
    }
    return g.remainRooms.empty();
  }
  std::vector<RuntimeRoomPtr> GetRemainRooms(bool) const override { return {}; }
  std::vector<RuntimeRoomGroupPtr> GetRemainGroups(bool) const override {
    std::vector<RuntimeRoomGroupPtr> out;
    for (const auto& g : groups)
      if (!g->remainRooms.empty()) out.push_back(g);
    return out;
  }
  std::vector<RuntimeRoomPtr> GetFinishedRooms(bool) const override { return {}; }
  std::vector<RuntimeRoomGroupPtr> GetFinishedGroups(bool) const override {
    std::vector<RuntimeRoomGroupPtr> out;
    for (const auto& g : groups)
      if (g->remainRooms.empty()) out.push_back(g);
    return out;
  }
  RuntimeRoomPtr GetRoom(std::int32_t) const override { return nullptr; }
  RuntimeRoomGroupPtr GetRoomGroup(std::int32_t id) const override {
    return id >= 1 && id <= static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(id - 1)] : nullptr;
  }
  float CalculateTotalPaintProgress() const override {
    std::size_t all = 0, painted = 0;
    for (const auto& g : groups) {
      all += g->allRooms.size();
      painted += g->paintedRooms.size();
    }
    if (all == 0 || painted == all) return 1.f;
    return std::min(0.998f, static_cast<float>(painted) / static_cast<float>(all));
  }
  bool IsWallpaper() const override { return false; }

  std::vector<RuntimeRoomGroupPtr> groups;
};

inline bool HavePackage() { return std::filesystem::is_directory("./assets/resources"); }

struct ScreenOptions {
  std::vector<int> rooms = {3, 2, 4, 1};
  std::string adSettingsJson;  // empty: the ad network's defaults
};

class PaintScreenFixture {
 public:
  explicit PaintScreenFixture(const std::string& name) : run(name) {}

  // Starts the app, waits for the main window and shows the screen on the fixture picture.
  ::testing::AssertionResult Open(const ScreenOptions& o = {}) {
    AppRootOptions options = run.Options();
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    if (!o.adSettingsJson.empty()) {
      std::filesystem::create_directories(run.base());
      options.adSettings = (run.base() / "ad_network.json").string();
      if (!engine::files::WriteAllText(options.adSettings, o.adSettingsJson))
        return ::testing::AssertionFailure() << "cannot write the ad settings";
    }
    if (!run.Start(options)) return ::testing::AssertionFailure() << "the app did not start";
    if (!run.PumpUntilDataLoaded()) return ::testing::AssertionFailure() << "the start-up load did not end";
    driver = std::make_unique<testing_support::UiTestDriver>(run);
    picture = std::make_shared<FixturePicture>(o.rooms);
    return Show();
  }

  ::testing::AssertionResult Show() {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyRuntimeData, std::shared_ptr<const IPaintRuntimeData>(picture));
    bag->Set(LV_WindowParam::KeyPicName, std::string(kPic));
    window =
        dynamic_cast<Panel_PaintView_Third*>(UIManager::Instance()->ShowWindow("Panel_PaintView_Third", true, bag));
    if (!window) return ::testing::AssertionFailure() << "no paint screen";
    return driver->WaitShown("Panel_PaintView_Third");
  }

  LV_PlayerConfigAgent& agent() { return *DataManager::InstanceNotAutoCreate()->playerDataProxy(); }
  void SetCounts(int hints, int tokens, int buckets) {
    agent().SetHintCount(hints, true);
    agent().AdToken(tokens);
    agent().BucketCount(buckets);
  }
  // A room of the colour painted as the engine reports it (the record first, then the event).
  void PaintRoom(int groupId, PaintResultType result = PaintResultType::Success) {
    bool finished = false;
    if (result == PaintResultType::Success) finished = picture->Paint(groupId);
    RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
      a.result = result;
      a.groupID = groupId;
      a.picNameID = kPic;
      a.runtimeData = picture;
    });
    if (finished)
      RaiseEvent(GameResponse::Paint::onFinishRoomGroup, [&](FinishRoomGroupArgs& a) { a.groupID = groupId; });
  }
  // The hint and bucket buttons drop taps closer than their guard interval (real time) apart.
  ::testing::AssertionResult TapTool(const std::string& path, HintTool_Third& tool) {
    if (!run.PumpUntil([&] { return tool.btn.Get() && tool.btn->interactable(); }, 3000))
      return ::testing::AssertionFailure() << "the tool stays guarded";
    return driver->Tap(path, 2);
  }
  void Frames(int n) { ASSERT_TRUE(driver->WaitFrames(n)); }
  BlockPanel& strip() { return *window->blockPanel.Get(); }
  GetHintTool_Third& offer() { return *window->getHintTool.Get(); }
  HintTool_Third& hintButton() { return *window->hintTool.Get(); }

  static constexpr const char* kPic = "pic_fixture";
  static constexpr const char* kRoot = "Panel_PaintView_Third/";
  testing_support::AppRun run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  std::shared_ptr<FixturePicture> picture;
  Panel_PaintView_Third* window = nullptr;
};

inline std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

}  // namespace paint_screen_test
