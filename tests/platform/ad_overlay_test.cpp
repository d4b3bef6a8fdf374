#include <gtest/gtest.h>

#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "platform/ad_network.h"
#include "platform/ad_overlay.h"
#include "support/test_world.h"

namespace {

using platform::AdFormat;
using platform::AdOverlayModel;

TEST(AdOverlayModelTest, CountdownKindAndColourFollowTheAdUp) {
  const struct {
    bool showing;
    AdFormat format;
    double remaining;
    bool visible;
    const char* countdown;
    const char* kind;
  } cases[] = {
      {false, AdFormat::Interstitial, 3.0, false, "", ""},
      {true, AdFormat::Interstitial, 4.2, true, "5", "Interstitial"},  // whole seconds left, rounded up
      {true, AdFormat::Interstitial, 5.0, true, "5", "Interstitial"},
      {true, AdFormat::Rewarded, 0.01, true, "1", "Rewarded video"},
      {true, AdFormat::Rewarded, 0.0, true, "0", "Rewarded video"},
      {true, AdFormat::Rewarded, -0.5, true, "0", "Rewarded video"},
  };
  for (const auto& c : cases) {
    const AdOverlayModel m = AdOverlayModel::For(c.showing, c.format, c.remaining);
    EXPECT_EQ(m.visible, c.visible) << c.remaining;
    EXPECT_EQ(m.countdown, c.countdown) << c.remaining;
    EXPECT_EQ(m.kind, c.kind) << c.remaining;
    EXPECT_EQ(m.label, c.visible ? "Ad" : "") << c.remaining;
  }
  const AdOverlayModel inter = AdOverlayModel::For(true, AdFormat::Interstitial, 1);
  const AdOverlayModel video = AdOverlayModel::For(true, AdFormat::Rewarded, 1);
  EXPECT_NE(inter.panel, video.panel) << "the two kinds are told apart by colour";
  EXPECT_EQ(inter.panel.a, 1.0f) << "the panel hides the app";
}

// The overlay on the network's own clock: it appears when the ad is shown (before the app's pause), counts down,
// is drawn over the frame, and goes when the ad is hidden.
TEST(AdOverlayTest, FollowsAShownInterstitialAndIsDrawnOverTheFrame) {
  testing_support::TestWorld world;
  platform::RegisterAdNetwork();
  platform::AdNetwork& net = platform::AdNetwork::Get();
  net.Configure(platform::ParseAdNetworkSettings(R"({"interstitial": {"latency": 0.1, "duration": 3,
                                                     "pause_delay": 0.1}})"));
  net.Initialize();
  net.Load(AdFormat::Interstitial, "u1");
  ASSERT_TRUE(world.PumpUntil([&] { return net.IsReady(AdFormat::Interstitial, "u1"); }, 120, 5000, "loaded"));

  platform::AdOverlay* overlay = platform::AdOverlay::Create();
  world.StepFrame();
  EXPECT_FALSE(overlay->model().visible);

  net.Show(AdFormat::Interstitial, "u1");
  world.StepFrame();
  EXPECT_TRUE(overlay->model().visible);
  EXPECT_EQ(overlay->model().countdown, "4") << "3.1 s left";
  ASSERT_TRUE(world.PumpUntil([] { return engine::Engine::IsAppPaused(); }, 60, 5000, "the ad pauses the app"));
  world.StepFrames(60);  // the frames go on while the app is paused
  EXPECT_TRUE(overlay->model().visible);
  EXPECT_EQ(overlay->model().countdown, "2");

  // Drawn over everything: a screen pixel away from the texts has the panel's colour.
  engine::RenderStage::SetEnabled(true);
  world.StepFrame();
  engine::Rasterizer::Flush();
  const engine::TextureImage img = engine::ScreenTarget::Get().deviceImage();
  engine::RenderStage::SetEnabled(false);
  ASSERT_FALSE(img.empty());
  const size_t at = (static_cast<size_t>(img.height / 5) * img.width + img.width / 2) * 4;  // bytes A, R, G, B
  const float r = img.data[at + 1] / 255.f, b = img.data[at + 3] / 255.f;
  EXPECT_GT(b, r + 0.2f) << "the interstitial panel is blue";

  // A tap while the ad is up lands on the overlay, not on the app.
  auto tap = [](engine::InputEvent::Type type) {
    engine::InputEvent e;
    e.type = type;
    e.pointer = 0;
    e.position = {540, 960};
    engine::Input::instance().queue(e);
  };
  tap(engine::InputEvent::Type::Down);
  world.StepFrame();
  EXPECT_TRUE(engine::EventSystem::current().is_pointer_over_ui(0));
  tap(engine::InputEvent::Type::Up);
  world.StepFrames(2);

  ASSERT_TRUE(world.PumpUntil([&] { return !overlay->model().visible; }, 300, 5000, "the ad ends"));
  EXPECT_FALSE(net.IsShowing());
  tap(engine::InputEvent::Type::Down);
  world.StepFrames(2);
  EXPECT_FALSE(engine::EventSystem::current().is_pointer_over_ui(0)) << "the hidden overlay takes no taps";
  tap(engine::InputEvent::Type::Up);
  world.StepFrame();
  engine::EventSystem::current().reset();
  engine::Input::instance().reset();
}

// The overlay holds its parts by handle: a part that other code destroyed is skipped, the rest still follow the ad.
TEST(AdOverlayTest, APartDestroyedByOtherCodeIsSkipped) {
  testing_support::TestWorld world;
  platform::RegisterAdNetwork();
  platform::AdNetwork& net = platform::AdNetwork::Get();
  net.Configure(
      platform::ParseAdNetworkSettings(R"({"rewarded": {"latency": 0.1, "duration": 2, "pause_delay": 0.1}})"));
  net.Initialize();
  net.Load(AdFormat::Rewarded, "v1");
  ASSERT_TRUE(world.PumpUntil([&] { return net.IsReady(AdFormat::Rewarded, "v1"); }, 120, 5000, "loaded"));
  platform::AdOverlay* overlay = platform::AdOverlay::Create();
  engine::Text* countdown = nullptr;
  engine::Text* kind = nullptr;
  for (engine::Text* text : overlay->sceneObject()->GetComponentsInChildren<engine::Text>(true)) {
    if (text->sceneObject()->name() == "Countdown") countdown = text;
    if (text->sceneObject()->name() == "Kind") kind = text;
  }
  ASSERT_TRUE(countdown && kind);
  engine::Destroy(countdown->sceneObject());
  world.StepFrame();  // the destroy pass frees it

  net.Show(AdFormat::Rewarded, "v1");
  world.StepFrames(3);
  EXPECT_TRUE(overlay->model().visible);
  EXPECT_EQ(kind->text(), overlay->model().kind) << "the parts left still show the ad";
  ASSERT_TRUE(world.PumpUntil([&] { return !net.IsShowing(); }, 600, 5000, "the ad ends"));
  world.StepFrame();
  EXPECT_FALSE(overlay->model().visible);
}

}  // namespace
