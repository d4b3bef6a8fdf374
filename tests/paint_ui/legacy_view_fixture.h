#pragma once

// The legacy paint screen on the real app, shown with the same bag the live screen gets, on the live screen's
// fixture picture. The paint engine is not running: the test raises its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "paint_screen_fixture.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/tools/PaintViewTool.h"
#include "paint_ui/windows/Panel_PaintView.h"

namespace legacy_view_test {

using paint_screen_test::FixturePicture;
using paint_screen_test::HavePackage;
using paint_screen_test::ScreenOptions;

class LegacyViewFixture {
 public:
  explicit LegacyViewFixture(const std::string& name) : run(name) {}

  // serverJson: the host's server configuration (remote values), none when empty.
  ::testing::AssertionResult Open(const ScreenOptions& o = {}, const std::string& serverJson = "") {
    AppRootOptions options = run.Options();
    if (!serverJson.empty()) {
      std::filesystem::create_directories(run.base());
      options.serverConfigFile = (run.base() / "server.json").string();
      if (!engine::files::WriteAllText(options.serverConfigFile, serverJson))
        return ::testing::AssertionFailure() << "cannot write the server configuration";
    }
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
    // A held ad token pays for a video at once; these tests watch the videos themselves.
    agent().AdToken(0);
    return Show();
  }

  // The bag the flow gives a paint screen: the picture's progress and its id.
  ::testing::AssertionResult Show() {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyRuntimeData, std::shared_ptr<const IPaintRuntimeData>(picture));
    bag->Set(LV_WindowParam::KeyPicName, std::string(kPic));
    window = dynamic_cast<Panel_PaintView*>(UIManager::Instance()->ShowWindow("Panel_PaintView", true, bag));
    if (!window) return ::testing::AssertionFailure() << "no legacy paint screen";
    return driver->WaitShown("Panel_PaintView");
  }

  LV_PlayerConfigAgent& agent() { return *DataManager::InstanceNotAutoCreate()->playerDataProxy(); }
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
  void Frames(int n) { ASSERT_TRUE(driver->WaitFrames(n)); }
  GetHintTool& hintOffer() { return *window->getHintTool.Get(); }
  GetBucketTool& bucketOffer() { return *window->getBucketTool.Get(); }
  PaintToolbar& toolbar() { return *window->paintToolbar(); }

  static constexpr const char* kPic = "pic_fixture";
  static constexpr const char* kHintOfferBtn = "Panel_PaintView/Root/GetHintTool/Btn";
  static constexpr const char* kBucketOfferBtn = "Panel_PaintView/Root/GetBucketTool/Btn";
  testing_support::AppRun run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  std::shared_ptr<FixturePicture> picture;
  Panel_PaintView* window = nullptr;
};

}  // namespace legacy_view_test
