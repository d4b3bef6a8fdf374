/*
 * Renders a panel of sample pictures with UI effect components on them and writes it to a PNG to
 * be looked at. Helpers paint the textures in code, Panel places labelled cells under the UI root,
 * and the test adds and sets up the effects, steps frames so that they start and write their
 * materials, and renders into a target of its own. Only a few things are checked, mainly the
 * rounded corner and the grey cell; the picture is not compared with a reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/render/image_codec.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"
#include "ui/LV_CornerRadius.h"
#include "ui/UiPalette.h"
#include "ui/effects/LVGray.h"
#include "ui/effects/LVHSV.h"
#include "ui/effects/LVMask.h"
#include "ui/effects/LVProgressMask.h"
#include "ui/effects/LV_ColorReplacement.h"
#include "ui/effects/LV_CornerRadius_Rectangle.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"
#include "ui/effects/LV_FlowLight.h"
#include "ui/effects/LV_FlowLightProcedural.h"
#include "ui/effects/LV_UIDiffuseOverlay.h"
#include "ui/effects/LV_UIFillAmount.h"
#include "ui/effects/UIToColor.h"
#include "ui/effects/UiEffectPrograms.h"
#include "ui/window_test_support.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// A small painting drawn in code: sky, sun, two hills and a house, so that every effect has colours to work on.
std::shared_ptr<engine::Texture2D> Painting(int w, int h) {
  // Painted from back to front: each later condition that holds overwrites the colour, so the
  // house covers the hills and the hills cover the sky. Moving a line changes what hides what.
  auto t = engine::Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The half samples each texel at its middle; v grows upwards from the bottom row.
      const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      Color c{0.55f + 0.3f * v, 0.75f + 0.2f * v, 1.f, 1.f};
      if (std::hypot(u - 0.72f, v - 0.75f) < 0.12f) c = {1.f, 0.8f, 0.25f, 1};
      if (v < 0.35f + 0.1f * std::sin(u * 6.f)) c = {0.35f, 0.7f, 0.35f, 1};
      if (v < 0.22f + 0.06f * std::cos(u * 9.f)) c = {0.2f, 0.55f, 0.3f, 1};
      if (u > 0.2f && u < 0.45f && v > 0.25f && v < 0.45f) c = {0.95f, 0.45f, 0.5f, 1};
      // The roof is a triangle on top of the wall: its height is 0.145 at u = 0.325, the middle of
      // the house, and falls to 0 at 0.18 and 0.47.
      if (u > 0.18f && u < 0.47f && v >= 0.45f && v < 0.45f + (0.145f - std::fabs(u - 0.325f)))
        c = {0.55f, 0.3f, 0.25f, 1};
      t->SetPixel(x, y, c);
    }
  }
  t->Apply(false);
  return t;
}

// A one-row gradient from dark violet to orange. Dividing by 63 makes the last texel reach the end
// colour exactly.
std::shared_ptr<engine::Texture2D> Ramp() {
  auto t = engine::Texture2D::Create(64, 1);
  for (int x = 0; x < 64; ++x) {
    const float k = x / 63.f;
    t->SetPixel(x, 0, Color{0.3f + 0.7f * k, 0.1f + 0.5f * k, 0.5f - 0.3f * k, 1});
  }
  t->Apply(false);
  return t;
}

std::shared_ptr<engine::Texture2D> LightBand() {
  auto t = engine::Texture2D::Create(64, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x) {
      // Alpha peaks at 0.8 in column 32 and falls to 0 ten columns to either side; column 27, for
      // example, gets 0.5 * 0.8 = 0.4. Outside that the light is clear.
      const float a = std::max(0.f, 1.f - std::fabs(x - 32.f) / 10.f);
      t->SetPixel(x, y, Color{1, 1, 0.9f, a * 0.8f});
    }
  t->Apply(false);
  return t;
}

// Places the cells and their labels. The cells share one painting, so differences between them
// come from size and effect; the root belongs to the caller.
class Panel {
 public:
  explicit Panel(engine::Transform* root) : root_(root) {}

  // A cell of the 3 x 5 grid: a picture with the effect the caller adds, and its name below.
  SceneObject* Cell(int col, int row, const std::string& label, Vector2 size = {280, 280}) {
    // Columns 0 to 2 sit at x = -340, 0 and 340, rows 0 to 4 at y = 700 down to -700, measured
    // from the middle of the root.
    const Vector2 at{-340.f + 340.f * col, 700.f - 350.f * row};
    SceneObject* o = SceneObject::Create(label, root_);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->set_size_delta(size);
    rt->set_anchored_position(at);
    auto* img = o->AddComponent<engine::Image>();
    img->set_sprite(engine::Sprite::Create(picture_, {0, 0, 256, 256}, {0.5f, 0.5f}));
    // The label is a sibling of the cell and not its child, so switching the cell off or adding an
    // effect to it leaves the label alone. Its centre is 170 below the cell's, 30 past the edge of
    // a 280 picture.
    SceneObject* l = SceneObject::Create(label + "Label", root_);
    auto* lrt = l->AddComponent<engine::RectTransform>();
    lrt->set_size_delta({330, 50});
    lrt->set_anchored_position({at.x, at.y - 170.f});
    auto* text = l->AddComponent<engine::Text>();
    text->set_text(label);
    text->set_font_size(32);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    text->set_color(UiPalette::ToColor(UiPalette::kText));
    return o;
  }

 private:
  engine::Transform* root_;
  std::shared_ptr<engine::Texture2D> picture_ = Painting(256, 256);
};

TEST(UiEffectsScreenshotTest, APanelOfEveryEffectDrawsIntoEffectsPng) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  testing_support::TestWorld world;
  ui_test::MakeUIRoot();
  UIManager* mgr = UIManager::Instance();
  ASSERT_TRUE(mgr && mgr->uiCamera());
  // Switched off again after the last draw. No ASSERT stands in between, so a failed check cannot
  // return early and leave it on.
  engine::RenderStage::SetEnabled(true);
  engine::Transform* root = mgr->Root()->transform();
  SceneObject* bg = SceneObject::Create("Background", root);
  auto* bgr = bg->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the background over the whole root. It
  // is created before the cells so that it lies behind them.
  bgr->set_anchors({0, 0}, {1, 1});
  bgr->set_size_delta({0, 0});
  bg->AddComponent<engine::Image>()->set_color(UiPalette::ToColor(UiPalette::kBackground));

  Panel p(root);
  auto* corner = p.Cell(0, 0, "Rounded")->AddComponent<LV_CornerRadius>();
  corner->set_cornerRadius(0.25f);
  SceneObject* locked = p.Cell(1, 0, "Locked");
  locked->AddComponent<LVGray>();
  p.Cell(2, 0, "Rectangle", {300, 180})->AddComponent<LV_CornerRadius_Rectangle>()->set_cornerRadius(0.4f);

  p.Cell(0, 1, "HSV")->AddComponent<LVHSV>()->set_hue(0.5f);
  auto* to = p.Cell(1, 1, "ToColor")->AddComponent<UIToColor>();
  to->set_targetColor(UiPalette::ToColor(UiPalette::kPrimary));
  to->set_amount(0.6f);
  auto* replace = p.Cell(2, 1, "Replace")->AddComponent<LV_ColorReplacement>();
  replace->set_colorReplacementTex(Ramp());

  auto* ring = p.Cell(0, 2, "Ring")->AddComponent<LV_FillAmount_RoundCorner>();
  ring->SetAmount(0.f, 0.7f);
  ring->SetRadius(1.f, 0.3f);
  p.Cell(1, 2, "Fill")->AddComponent<LV_UIFillAmount>()->SetAmount(0.1f, 0.65f);
  SceneObject* progress = p.Cell(2, 2, "Progress");
  // The cell is inactive while the component is added, so that foreground is already set when the
  // object becomes active again.
  progress->SetActive(false);
  auto* pm = progress->AddComponent<LVProgressMask>();
  pm->foreground = engine::Handle<engine::Graphic>(progress->GetComponent<engine::Image>());
  progress->SetActive(true);
  pm->set_value(0.6f);

  auto* band = p.Cell(0, 3, "FlowBands")->AddComponent<LV_FlowLightProcedural>();
  band->set_tweenFactor(0.45f);
  band->set_useLayer2(true);
  band->_layer2.offsetX = 0.25f;
  band->_layer1.width = 0.08f;
  auto* flow = p.Cell(1, 3, "FlowLight")->AddComponent<LV_FlowLight>();
  flow->m_FlowLightTex = LightBand();
  auto* overlay = p.Cell(2, 3, "Overlay")->AddComponent<LV_UIDiffuseOverlay>();
  overlay->set_overlayTex(Ramp());
  overlay->set_amount(0.35f);

  auto* framed = p.Cell(0, 4, "Outline")->AddComponent<LV_CornerRadius>();
  framed->set_outline_enable(true);
  framed->set_outline_size(0.08f);
  framed->set_outline_cornerRadius(0.3f);
  framed->set_cornerRadius(0.25f);
  framed->set_outline_color(UiPalette::ToColor(UiPalette::kAccent));
  auto* reveal = p.Cell(1, 4, "Reveal")->AddComponent<LV_CornerRadius>();
  reveal->set_mask_enable(true);
  reveal->set_mask_amount(0.6f);
  reveal->set_mask_amooth(0.1f);
  SceneObject* veilCell = p.Cell(2, 4, "Mask");
  // The veil is a child of the cell, so it lies over the picture, and the mask component sits on
  // the veil: the opening is cut into the dark layer and not into the painting.
  auto* veil = SceneObject::Create("Veil", veilCell->transform());
  veil->AddComponent<engine::RectTransform>()->set_size_delta({280, 280});
  veil->AddComponent<engine::Image>()->set_color({0, 0, 0, 0.6f});
  auto* mask = veil->AddComponent<LVMask>();

  // Three frames of 0.35 seconds bring the sweep to 1.05 seconds; the frame after the mask is set
  // adds another 0.35.
  world.SetFrameDelta(0.35);
  world.StepFrames(3);  // starts, then the pre-render writes; the flow light is part way through its sweep
  // The opening: the middle of the mask cell, in viewport units.
  const auto c = veilCell->GetComponent<engine::RectTransform>()->world_corners();
  const float w = static_cast<float>(engine::ScreenTarget::width()),
              h = static_cast<float>(engine::ScreenTarget::height());
  // Corners 0 and 2 are opposite, so their average is the centre. Dividing by the screen size
  // gives viewport units, and 70 pixels to each side make an opening 140 pixels wide.
  const float cx = (c[0].x + c[2].x) / 2 / w, cy = (c[0].y + c[2].y) / 2 / h, rx = 70 / w, ry = 70 / h;
  mask->SetRectMask(cx - rx, cx + rx, cy + ry, cy - ry);
  // One more frame, so that the rectangle just set is written to the material before the drawing.
  world.StepFrame();
  // The grey effect must use the one shared material and not a copy for this image.
  EXPECT_EQ(locked->GetComponent<engine::Image>()->material(), LVGray::SharedMaterial());
  EXPECT_TRUE(corner->material());

  auto target = engine::RenderTarget::Create(static_cast<int>(w), static_cast<int>(h));
  target->Create();
  engine::Rasterizer::Clear(*target, false, true, UiPalette::ToColor(UiPalette::kBackground));
  engine::CanvasSystem::update(static_cast<int>(w), static_cast<int>(h));
  engine::CanvasSystem::render(*target);
  engine::Rasterizer::Flush();
  engine::RenderStage::SetEnabled(false);

  // The rounded cell's corner shows the background, its middle the picture; the locked cell is grey.
  const engine::TextureImage img = target->deviceImage();
  // Reads the pixel at a fraction of an object's rectangle, (0, 0) being its lower left corner.
  // There is no bounds check, so the object has to lie inside the target.
  auto at = [&](SceneObject* o, float fu, float fv) {
    const auto k = o->GetComponent<engine::RectTransform>()->world_corners();
    const int x = static_cast<int>(k[0].x + (k[2].x - k[0].x) * fu),
              y = static_cast<int>(k[0].y + (k[2].y - k[0].y) * fv);
    const std::uint8_t* px = img.data + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return engine::Color32{px[1], px[2], px[3], px[0]};
  };
  const engine::Color32 bgc = UiPalette::ToColor(UiPalette::kBackground).To32();
  // One hundredth of 280 is about 3 pixels in from the corner, which a radius of 0.25 cuts away.
  const engine::Color32 cornerPx = at(corner->sceneObject(), 0.01f, 0.01f);
  EXPECT_NEAR(cornerPx.r, bgc.r, 2);
  EXPECT_NEAR(cornerPx.g, bgc.g, 2);
  // The same place as the sun's centre in Painting, whose colour is far from grey, so equal
  // channels can only come from the effect.
  const engine::Color32 sun = at(locked, 0.72f, 0.75f);
  EXPECT_NEAR(sun.r, sun.g, 1);
  EXPECT_NEAR(sun.g, sun.b, 1);

  // The format names the byte order of the pixels read back, alpha first, so they go to the
  // encoder unchanged.
  const engine::EncodeResult png = engine::EncodePng(engine::TextureFormat::ARGB32, img.data, img.width, img.height, 6);
  ASSERT_TRUE(png.ok());
  const std::string path = "./screenshots/ui/Effects.png";
  // Opening a file for writing does not create its directory, so that is done first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when its size is read below.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
