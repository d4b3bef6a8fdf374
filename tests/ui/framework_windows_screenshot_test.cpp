/*
 * Opens each window through its public call, steps frames until it is fully shown, runs two
 * collectors over its object tree and then saves a picture. The collectors return the names of
 * offenders, so comparing them with an empty list prints what is wrong when a check fails. The
 * pictures are compared with nothing, so a change in look alone fails no test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/font.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/rich_text.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "ui/LVWindow_MessageBox.h"
#include "ui/LVWindow_Tips.h"
#include "ui/MessageBox.h"
#include "ui/MessageTips.h"
#include "ui/UiMetrics.h"
#include "ui/UiPalette.h"
#include "ui/framework_windows_support.h"

namespace {

using ui_test::FrameworkWindowTest;

// The message box and the toast from their packaged templates, drawn headless into build/screenshots/ui/ to be
// looked at, over a plain screen in the app's background colour; every text has its glyphs and nothing visible
// pokes out of the screen.
class FrameworkWindowShots : public FrameworkWindowTest {
 protected:
  // The base comes first because it prepares the world used below. A skip raised there only
  // returns from the base method, so it has to be asked for here before building anything.
  void SetUp() override {
    FrameworkWindowTest::SetUp();
    if (IsSkipped()) return;
    // A screen below every window: a root canvas drawn first.
    engine::SceneObject* screen = engine::SceneObject::Create("BackdropScreen");
    engine::EnsureRectTransform(screen);
    auto* canvas = screen->AddComponent<engine::Canvas>();
    canvas->sorting_order = -100;
    screen->AddComponent<engine::CanvasScaler>();
    engine::SceneObject* fill = engine::SceneObject::Create("Fill", screen->transform());
    engine::RectTransform* rt = engine::EnsureRectTransform(fill);
    // Anchors at opposite corners with a zero size delta stretch the fill to its parent's size,
    // whatever that is.
    rt->set_anchors({0, 0}, {1, 1});
    rt->set_size_delta({0, 0});
    fill->AddComponent<engine::Image>()->set_color(UiPalette::ToColor(UiPalette::kBackground));
    world.StepFrame();
  }

  static std::vector<std::string> MissingGlyphs(engine::SceneObject* window) {
    std::vector<std::string> out;
    for (engine::Text* t : window->GetComponentsInChildren<engine::Text>(false)) {
      const engine::RichText rt = engine::ParseRichText(t->text(), t->rich_text());
      for (const auto& c : rt.chars)
        if (c.cp != U' ' && c.cp != U'\n' && engine::Font::Default()->resolve(c.cp, t->font_style()).glyph == 0)
          out.push_back(t->sceneObject()->name() + ": U+" + std::to_string(static_cast<std::uint32_t>(c.cp)));
    }
    return out;
  }
  // Visible graphics whose rectangle leaves the 1080x1920 screen (the shadow's blur may not either).
  static std::vector<std::string> OutsideTheScreen(engine::SceneObject* window) {
    std::vector<std::string> out;
    for (engine::Graphic* g : window->GetComponentsInChildren<engine::Graphic>(false)) {
      // Fully transparent graphics can't be seen, so they may reach past the edges.
      if (g->color().a <= 0.f) continue;
      auto* rect = g->sceneObject()->GetComponent<engine::RectTransform>();
      if (!rect) continue;
      const auto c = rect->world_corners();
      const float w = UiMetrics::kDesignWidth, h = UiMetrics::kDesignHeight;
      // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
      // rectangle. Half a unit of slack absorbs rounding: a right edge at 1080.4 passes and one at
      // 1081 is reported.
      if (c[0].x < -0.5f || c[0].y < -0.5f || c[2].x > w + 0.5f || c[2].y > h + 0.5f)
        out.push_back(g->sceneObject()->name());
    }
    return out;
  }
};

TEST_F(FrameworkWindowShots, TheMessageBoxDrawsInTheAppsLook) {
  MessageBox::Show(
      "Storage access is needed to download your picture!", [] {}, [] {}, true);
  // The box needs some frames to open and settle, and the next lines dereference the window, so
  // the test stops here if it never does.
  ASSERT_TRUE(PumpUntilSettled<LVWindow_MessageBox>());
  world.StepFrames(2);
  engine::SceneObject* box = Window<LVWindow_MessageBox>()->sceneObject();
  EXPECT_EQ(MissingGlyphs(box), std::vector<std::string>{});
  EXPECT_EQ(OutsideTheScreen(box), std::vector<std::string>{});
  ASSERT_TRUE(driver.Screenshot("./screenshots/ui/LVWindow_MessageBox.png"));
}

TEST_F(FrameworkWindowShots, TheToastDrawsInTheAppsLook) {
  MessageTips::Show("Saved to your album", 3, 0.5f, 0.5f);
  world.StepFrames(45);  // faded in
  LVWindow_Tips* tips = Window<LVWindow_Tips>();
  // Checked before the picture is taken, because a toast still fading in or already leaving would
  // be captured half transparent.
  ASSERT_EQ(tips->showState(), LVWindow_Tips::ShowState::Show);
  EXPECT_EQ(MissingGlyphs(tips->sceneObject()), std::vector<std::string>{});
  EXPECT_EQ(OutsideTheScreen(tips->sceneObject()), std::vector<std::string>{});
  ASSERT_TRUE(driver.Screenshot("./screenshots/ui/LVWindow_Tips.png"));
}

}  // namespace
