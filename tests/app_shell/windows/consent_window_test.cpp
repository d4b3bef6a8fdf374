#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_shell/GDPRController.h"
#include "app_shell/windows/Panel_GDPR.h"
#include "content/catalogue/DataHelper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_target.h"
#include "platform/url_opener.h"
#include "popup_run.h"

namespace {

// The consent question is remembered only when the ad network reports that it applies to this player.
TEST(ConsentWindowTest, TheQuestionIsNeededOnlyWhenTheNetworkSaysItApplies) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  for (const char* consent : {"applies", "does_not_apply", "unknown"}) {
    SCOPED_TRACE(consent);
    PopupRun popup{std::string("ConsentState_") + consent};
    AppRootOptions o = popup.Options();
    std::filesystem::create_directories(popup.run.base());
    const std::filesystem::path settings = popup.run.base() / "ad_network.json";
    std::ofstream(settings) << R"({"consent": ")" << consent << R"(", "init_latency": 0.2})";
    o.adSettings = settings.string();
    GDPRController::ResetInstanceForTests();
    ASSERT_TRUE(popup.run.Start(o));
    // Made at start-up by the game manager, before the ad network has finished its start.
    GDPRController* controller = GDPRController::Instance();
    EXPECT_FALSE(controller->NeedShowGDPR());
    ASSERT_TRUE(popup.run.PumpUntilDataLoaded());
    popup.run.PumpUntil([] { return false; }, 60);
    EXPECT_EQ(controller->NeedShowGDPR(), std::string(consent) == "applies");
    popup.run.Stop();
    GDPRController::ResetInstanceForTests();
  }
}

// A world point of the UI as the driver's design point (screen pixels times 1080 / screen width).
UiPoint DesignPoint(engine::Vector3 world) {
  UICamera* ui = UIManager::Instance()->uiCamera();
  const engine::Vector2 screen =
      engine::RectTransformUtility::WorldToScreenPoint(ui ? ui->currentCamera() : nullptr, world);
  const float f = 1080.f / static_cast<float>(engine::ScreenTarget::width());
  return {screen.x * f, screen.y * f};
}

// The centre of the first link mark of a label.
UiPoint LinkPoint(engine::Text& label) {
  const engine::TextLayout& layout = label.layout();
  EXPECT_FALSE(layout.link_boxes.empty());
  if (layout.link_boxes.empty()) return {};
  const engine::Rect box = layout.link_boxes.front().box;
  const engine::Vector3 local{box.x + box.width / 2, box.y + box.height / 2, 0.f};
  return DesignPoint(label.transform()->TransformPoint(local));
}

// A tap on a link opens its address and keeps the window; a tap on plain text does nothing; Agree stores the
// consent in the player save and closes; the back key never closes it.
TEST(ConsentWindowTest, LinksOpenAndAgreeStoresTheConsent) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"ConsentWindow"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  platform::UrlOpener::Get().Reset();
  ASSERT_FALSE(DataHelper::GetGDPRStatus());
  auto* w = popup.Open<Panel_GDPR>();
  ASSERT_NE(w, nullptr);
  auto& driver = *popup.driver;
  engine::Text* label = w->m_contentText.Get();
  ASSERT_NE(label, nullptr);

  ASSERT_TRUE(driver.TapAt(LinkPoint(*label)));
  EXPECT_EQ(platform::UrlOpener::Get().Opened(), std::vector<std::string>{"https://brimvale.example/privacy"});
  // The label's top left corner is plain text.
  const auto corners = label->sceneObject()->GetComponent<engine::RectTransform>()->world_corners();
  ASSERT_TRUE(driver.TapAt(DesignPoint(corners[1] + engine::Vector3{20.f, -20.f, 0.f})));
  EXPECT_EQ(platform::UrlOpener::Get().Opened().size(), 1u);
  ASSERT_TRUE(driver.Back());
  ASSERT_TRUE(driver.WaitFrames(40));
  EXPECT_TRUE(UIManager::Instance()->IsWindowShown<Panel_GDPR>());
  EXPECT_FALSE(DataHelper::GetGDPRStatus());

  ASSERT_TRUE(driver.Tap("Panel_GDPR/bg/m_agreeBtn"));
  ASSERT_TRUE(driver.WaitHidden("Panel_GDPR"));
  EXPECT_TRUE(DataHelper::GetGDPRStatus());
}

}  // namespace
