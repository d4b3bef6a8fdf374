/*
 * Draws a small image with the UI effect programs and compares pixels read back with colours
 * worked out by hand, then draws rounded shapes by two routes and compares the results with each
 * other. Draw does the work for all the tests: it builds a canvas with one cell, lets the caller
 * set up a fresh material, renders over green and returns the pixels, bottom row first. A table of
 * cases supplies program, image colour, setup and probes. Each test creates its TestWorld before
 * it draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"
#include "ui/effects/UiEffectPrograms.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr int kSide = 64;
// Opaque green lies under the cell, so where a cut or an opening is expected, a green probe shows
// that the program left the pixel uncovered.
constexpr Color kBackground{0, 1, 0, 1};

// One pixel to look at and the colour it must have, in bytes; x and y run from 0 to 63.
struct Probe {
  int x, y;  // pixels, bottom-left origin
  Color32 expected;
};

// One image covering a 64 x 64 target, drawn with a material of the program through the real canvas pass.
std::vector<Color32> Draw(const char* program, const Color& imageColour,
                          const std::function<void(engine::Material&)>& setup,
                          const std::shared_ptr<engine::Texture2D>& picture) {
  // Canvas and cell are built anew on each call, so no setting carries over from one case to the
  // next. The cell is as large as the target, so a pixel's position divided by 64 is its place in
  // the image, from 0 to 1.
  engine::SceneObject* root = engine::SceneObject::Create("Canvas");
  engine::EnsureRectTransform(root);
  root->AddComponent<engine::Canvas>();
  engine::SceneObject* cell = engine::SceneObject::Create("Cell", root->transform());
  engine::EnsureRectTransform(cell)->set_size_delta({kSide, kSide});
  auto* image = cell->AddComponent<engine::Image>();
  image->set_color(imageColour);
  if (picture)
    image->set_sprite(engine::Sprite::Create(
        picture, {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())}));
  engine::MaterialPtr m = engine::Material::Create(program);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // pixels. That is why a null material is stepped around on the next line.
  EXPECT_TRUE(m) << program;
  if (m) setup(*m);
  image->set_material(m);
  auto target = engine::RenderTarget::Create(kSide, kSide);
  target->Create();
  // The order matters: clear, so that the background is known, then update and render the canvas,
  // flush, and only then read the bytes.
  engine::Rasterizer::Clear(*target, false, true, kBackground);
  engine::CanvasSystem::update(kSide, kSide);
  engine::CanvasSystem::render(*target);
  engine::Rasterizer::Flush();
  const engine::TextureImage img = target->deviceImage();
  // The pixels are copied out before the target and the scene go away. Alpha moves from first to
  // last place, and pixel (x, y) ends up at index y * 64 + x.
  std::vector<Color32> out(static_cast<std::size_t>(kSide) * kSide);
  for (int i = 0; i < kSide * kSide; ++i) {
    const std::uint8_t* p = img.data + 4 * i;  // A, R, G, B
    out[static_cast<std::size_t>(i)] = Color32{p[1], p[2], p[3], p[0]};
  }
  // Destroyed at once, so that the next call's canvas pass does not draw this cell as well.
  engine::DestroyImmediate(root);
  return out;
}

// A texture of one colour gives the same result wherever it is sampled, so a case that uses it
// does not depend on how the program works out its texture coordinates.
std::shared_ptr<engine::Texture2D> Solid(const Color& c, int w = 1, int h = 1) {
  auto t = engine::Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
  t->Apply(false);
  return t;
}

// Blue, red, red, blue from the bottom: its centred square is all red.
std::shared_ptr<engine::Texture2D> TallPicture() {
  auto t = engine::Texture2D::Create(1, 4);
  // Point filtering keeps the blue rows from bleeding into the red ones at their border.
  t->SetFilterMode(engine::FilterMode::Point);
  t->SetPixel(0, 0, {0, 0, 1, 1}), t->SetPixel(0, 1, {1, 0, 0, 1}), t->SetPixel(0, 2, {1, 0, 0, 1});
  t->SetPixel(0, 3, {0, 0, 1, 1});
  t->Apply(false);
  return t;
}

// One row of the table. setup runs on a new material, and a failed probe is reported under what.
// The picture comes last and has a default, so that cases without a sprite can leave it out.
struct Case {
  std::string what;
  const char* program;
  Color colour;
  std::function<void(engine::Material&)> setup;
  std::vector<Probe> probes;
  std::shared_ptr<engine::Texture2D> picture = nullptr;  // the image's sprite (white without)
};

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};
constexpr Color kRedF{1, 0, 0, 1};
// 32, the pixel just right of and above the exact centre of the cell.
constexpr int C = kSide / 2;

// Compares red, green and blue one by one and leaves alpha out. The bytes widen to int before the
// subtraction, so a difference of -1 does not wrap to 255.
bool Near(Color32 a, Color32 b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(UiEffectProgramsTest, EachProgramDrawsItsFormulaOnASmallCell) {
  testing_support::TestWorld world;
  ASSERT_TRUE(engine::Shader::Find(ui_fx::kCornerRadius)) << "the UI module registers the programs at start-up";
  auto none = [](engine::Material&) {};
  // The expected bytes are the formulas worked by hand. Grey is red's luma weight, 0.299 * 255 =
  // 76. Half the value is 0.5 * 255 = 127.5, written as 128. A third of a turn in hue takes red to
  // green. Cases with the setup none test the material as it is created.
  const std::vector<Case> cases = {
      {"grey is the luma", ui_fx::kGray, kRedF, none, {{C, C, {76, 76, 76, 255}}}},
      {"value halves",
       ui_fx::kHsv,
       kRedF,
       [](engine::Material& m) { m.SetFloat("_V", 0.5f); },
       {{C, C, {128, 0, 0, 255}}}},
      {"hue a third of a turn",
       ui_fx::kHsv,
       kRedF,
       [](engine::Material& m) { m.SetFloat("_H", 1.f / 3.f); },
       {{C, C, kGreen}}},
      {"hsv defaults keep the picture", ui_fx::kHsv, kRedF, none, {{C, C, kRed}}},
      {"half way to blue",
       ui_fx::kToColor,
       kRedF,
       [](engine::Material& m) {
         // Halfway from red to blue, red falls from 255 to 128 and blue rises from 0 to 128.
         m.SetColor("_ToColor", {0, 0, 1, 1});
         m.SetFloat("_ToColorAmount", 0.5f);
       },
       {{C, C, {128, 0, 128, 255}}}},
      {"veil with an opening",
       ui_fx::kMask,
       {0, 0, 0, 1},
       [](engine::Material& m) {
         // The opening runs from 0.25 to 0.75 of the cell each way, pixels 16 to 48. The middle
         // lies inside it and shows the background; 2 and 61 lie outside and keep the black veil.
         m.SetVector("_RectMask", engine::Vector4{0.25f, 0.75f, 0.75f, 0.25f});
       },
       {{C, C, kGreen}, {2, 2, kBlack}, {61, 61, kBlack}}},
      {"progress to half, horizontal",
       ui_fx::kProgressMask,
       kRedF,
       [](engine::Material& m) {
         // The edge is at 0.5 * 64 = 32, so column 8 is filled and column 56 is not.
         m.SetFloat("_EndValue", 0.5f);
         m.EnableKeyword("_DIRECTION_HORIZONTAL");
       },
       {{8, C, kRed}, {56, C, kGreen}}},
      {"progress from 0.7, vertical",
       ui_fx::kProgressMask,
       kRedF,
       [](engine::Material& m) {
         // The edge is at 0.7 * 64 = 44.8 and the fill runs upwards from it: row 60 is drawn, row
         // 8 is not.
         m.SetFloat("_StartValue", 0.7f);
         m.EnableKeyword("_DIRECTION_VERTICLE");
       },
       {{C, 60, kRed}, {C, 8, kGreen}}},
      {"radial fill of the first quarter",
       ui_fx::kFillAmount,
       kRedF,
       [](engine::Material& m) { m.SetFloat("_FillAmount", 0.25f); },
       {{48, 48, kRed}, {16, 16, kGreen}, {16, 48, kGreen}}},
      {"round corners as a circle",
       ui_fx::kCornerRadius,
       kRedF,
       [](engine::Material& m) { m.SetFloat("_CornerRadius", 1.f); },
       {{C, C, kRed}, {1, 1, kGreen}, {62, 62, kGreen}, {C, 1, kRed}}},
      {"default corners keep the middle of the edges",
       ui_fx::kCornerRadius,
       kRedF,
       none,
       {{0, 0, kGreen}, {C, 0, kRed}, {4, 4, kRed}}},
      {"outline band",
       ui_fx::kCornerRadius,
       kRedF,
       [](engine::Material& m) {
         // Column 2 is 2.5 / 64 = 0.04 of the side away from the edge, well inside a band of 0.2;
         // the middle lies past the band.
         m.EnableKeyword("USE_OUTLINE");
         m.SetFloat("_OutlineSize", 0.2f);
         m.SetColor("_OutlineColor", {0, 0, 1, 1});
       },
       {{2, C, kBlue}, {C, C, kRed}}},
      {"circle mask",
       ui_fx::kCornerRadius,
       kRedF,
       [](engine::Material& m) {
         // The mask colour is not set, so the white at (8, 8) is its default. That pixel lies
         // outside the circle, and the middle lies inside it.
         m.EnableKeyword("USE_CIRCLE_MASK");
         m.SetFloat("_MaskAmount", 0.5f);
       },
       {{8, 8, kWhite}, {C, C, kRed}}},
      {"centred square of a tall texture",
       ui_fx::kCornerRadius,
       {1, 1, 1, 1},
       [](engine::Material& m) {
         // Scale 0.5 and offset 0.25 map the cell's height to 0.25 to 0.75 of the texture, the two
         // red rows. Row 4 becomes 4.5 / 64 * 0.5 + 0.25 = 0.29, which is red; without the mapping
         // it would fall in the blue bottom row.
         m.SetVector("_TexSampleST", engine::Vector4{1, 0.5f, 0, 0.25f});
       },
       {{C, 4, kRed}, {C, 60, kRed}},
       TallPicture()},
      {"colour replacement inside the corners",
       ui_fx::kCornerRadius,
       kRedF,
       [](engine::Material& m) {
         // The replacement texture is blue throughout, so the result does not depend on which
         // texel the red image looks up.
         m.EnableKeyword("USE_COLOR_REPLACEMENT");
         m.SetTexture("_ColorReplacementTex", Solid({0, 0, 1, 1}));
       },
       {{C, C, kBlue}}},
      {"rounded rectangle",
       ui_fx::kCornerRadiusRectangle,
       kRedF,
       [](engine::Material& m) {
         m.SetFloat("_CornerRadius", 1.f);
         // An aspect of 1 fits the square cell, so the full radius cuts the corners as in the
         // circle case above.
         m.SetFloat("_Aspect", 1.f);
       },
       {{C, C, kRed}, {1, 1, kGreen}}},
      {"full ring",
       ui_fx::kFillAmountRoundCorner,
       kRedF,
       [](engine::Material& m) {
         // The radii count in half sides: 0.49 * 32 = 15.7 and 0.98 * 32 = 31.4 pixels. A point 24
         // pixels from the middle is on the ring, the middle is in the hole, and the corner lies
         // beyond the outer edge.
         m.SetFloat("_OuterRadius", 0.98f);
         m.SetFloat("_InnerRadius", 0.49f);
       },
       {{C, C, kGreen}, {C + 24, C, kRed}, {C, C - 24, kRed}, {1, 1, kGreen}}},
      {"arc of the first quarter with round ends",
       ui_fx::kFillAmountRoundCorner,
       kRedF,
       [](engine::Material& m) {
         // The quarter lies at the upper right. (C - 3, C + 24) is just past its start at the top
         // and is red only because of the round end; the points at the lower left and the left are
         // far from either end.
         m.SetFloat("_FillAmount", 0.25f);
         m.SetFloat("_OuterRadius", 0.98f);
         m.SetFloat("_InnerRadius", 0.49f);
       },
       {{C + 17, C + 17, kRed}, {C - 17, C - 17, kGreen}, {C - 3, C + 24, kRed}, {C - 24, C, kGreen}}},
      {"light over the picture",
       ui_fx::kFlowLight,
       {0.2f, 0.2f, 0.2f, 1},
       [](engine::Material& m) {
         m.SetTexture("_FlowLightTex", Solid({1, 1, 1, 1}));
       },
       {{C, C, kWhite}}},
      {"light swept away",
       ui_fx::kFlowLight,
       {0.2f, 0.2f, 0.2f, 1},
       [](engine::Material& m) {
         m.SetTexture("_FlowLightTex", Solid({1, 1, 1, 1}));
         // The offset moves the light off the cell, which leaves the image's own 0.2 * 255 = 51.
         m.SetFloat("_OffsetX", 2.f);
       },
       {{C, C, {51, 51, 51, 255}}}},
      {"procedural band at the middle",
       ui_fx::kFlowLightProcedural,
       kRedF,
       [](engine::Material& m) {
         // White light at strength 0.8 over red lifts green and blue from 0 to 0.8 * 255 = 204,
         // while red is already full. Column 2 is outside the band.
         m.SetFloat("_FlowLightTweenFactor", 0.5f);
         m.SetFloat("_FlowLightRotateOffset", 0.f);
       },
       {{C, C, {255, 204, 204, 255}}, {2, C, kRed}}},
      {"second band, added",
       ui_fx::kFlowLightProcedural,
       kRedF,
       [](engine::Material& m) {
         m.SetFloat("_FlowLightTweenFactor", 0.5f);
         m.SetFloat("_FlowLightRotateOffset", 0.f);
         m.EnableKeyword("USE_LAYER2");
         m.EnableKeyword("USE_BLEND_ADD");
         // An offset of -0.4 puts the second band 0.4 * 64 = 25.6 pixels left of the middle, hence
         // the probe at C - 26. Adding 0.8 to zero also gives 204, so both bands show the same
         // colour; column 60 is in neither.
         m.SetFloat("_FlowLightOffsetX_2", -0.4f);
       },
       {{C, C, {255, 204, 204, 255}}, {C - 26, C, {255, 204, 204, 255}}, {60, C, kRed}}},
      {"overlay spread over everything",
       ui_fx::kDiffuseOverlay,
       kRedF,
       [](engine::Material& m) {
         m.SetTexture("_OverlayTex", Solid({0, 0, 1, 1}));
         // At full amount the overlay has to reach the corner pixel too, not just the middle.
         m.SetFloat("_Amount", 1.f);
       },
       {{C, C, kBlue}, {1, 1, kBlue}}},
      {"overlay at amount 0",
       ui_fx::kDiffuseOverlay,
       kRedF,
       [](engine::Material& m) {
         // The texture is set but the amount keeps its default, so the overlay must not show.
         m.SetTexture("_OverlayTex", Solid({0, 0, 1, 1}));
       },
       {{C, C, kRed}}},
      {"colour ramp",
       ui_fx::kColorReplacement,
       kRedF,
       [](engine::Material& m) {
         m.EnableKeyword("USE_COLOR_REPLACEMENT");
         m.SetTexture("_ColorReplacementTex", Solid({0, 0, 1, 1}));
       },
       {{C, C, kBlue}}},
      {"no replacement without the keyword",
       ui_fx::kColorReplacement,
       kRedF,
       [](engine::Material& m) {
         // The same texture as in the case before, to show that the keyword and not the texture
         // switches the replacement on.
         m.SetTexture("_ColorReplacementTex", Solid({0, 0, 1, 1}));
       },
       {{C, C, kRed}}},
      {"frosted glass over the UI image",
       ui_fx::kFrostedGlass,
       {1, 1, 1, 1},
       [](engine::Material& m) {
         // Samples spread around a pixel still average to this one colour, so the expected value
         // holds at the middle and near the edge alike: 0.5 * 255 is about 128.
         m.SetTexture("_UIPostprocessTex", Solid({0.5f, 0.5f, 1, 1}, 8, 8));
       },
       {{C, C, {128, 128, 255, 255}}, {1, 1, {128, 128, 255, 255}}}},
      {"frosted glass without an image is its colour", ui_fx::kFrostedGlass, kRedF, none, {{C, C, kRed}}},
  };
  for (const Case& c : cases) {
    const std::vector<Color32> px = Draw(c.program, c.colour, c.setup, c.picture);
    for (const Probe& p : c.probes) {
      const Color32 got = px[static_cast<std::size_t>(p.y) * kSide + p.x];
      // The tolerance of 2 takes up rounding in the formulas. The channels are cast to int for the
      // message, as bytes would print as characters.
      EXPECT_TRUE(Near(got, p.expected, 2))
          << c.what << " at " << p.x << "," << p.y << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
          << " want " << int(p.expected.r) << "," << int(p.expected.g) << "," << int(p.expected.b);
    }
    world.StepFrame();
  }
}

// The rounded shape's program with its row forms taken away: the per-pixel reference.
const char* PerPixelCornerRadius() {
  static const char* name = "Test/PerPixel/CornerRadius";
  // The name is registered on the first call only; later calls return it as it stands.
  if (engine::ShaderRegistry::Contains(name)) return name;
  const engine::Shader* shader = engine::Shader::Find(ui_fx::kCornerRadius);
  engine::ShaderProgramDesc d;
  d.renderQueue = shader->renderQueue();
  engine::ShaderPass pass = shader->pass(0);
  // Without the two row functions the pass has only its per-pixel form left. The rest of the pass,
  // the queue and the binding are taken from the real program, so the comparison is between the
  // two ways of drawing alone.
  pass.span = nullptr;
  pass.spanBlend = nullptr;
  d.passes.push_back(pass);
  d.bind = shader->bind();
  // This list is written by hand, so a property that is new to the real program has to be added
  // here as well.
  d.properties = {"_MainTex",    "_Color",       "_TexSampleST",         "_CornerRadius", "_CornerSmooth",
                  "_InnerSize",  "_OutlineSize", "_OutlineCornerRadius", "_OutlineColor", "_MaskColor",
                  "_MaskAmount", "_MaskSmooth",  "_ColorReplacementTex"};
  engine::ShaderRegistry::Register(name, d);
  return name;
}

// Rounded shapes drawn by rows and pixel by pixel: the same bytes, over a one-texel fill, a magnified and a minified
// picture (a mip chain), with each of the shape's keywords.
TEST(UiEffectProgramsTest, RoundedShapesByRowsMatchThePerPixelProgramExactly) {
  testing_support::TestWorld world;
  auto fill = Solid({0.9f, 0.5f, 0.2f, 1});
  fill->SetFilterMode(engine::FilterMode::Point);
  // The bytes wrap on purpose in the larger pictures, which makes a busy pattern where a shifted
  // sample shows. Alpha runs from 120 to 249 and is never full or zero, so blending takes part in
  // each pixel.
  auto picture = [](int w, int h, engine::FilterMode filter) {
    auto t = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, true);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->SetPixel32(x, y,
                      {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 7),
                       static_cast<std::uint8_t>((x * y) & 255), static_cast<std::uint8_t>(120 + (x + y) % 130)});
    t->SetFilterMode(filter);
    t->Apply();
    return t;
  };
  // 23 x 19 is stretched over 64 pixels. 211 x 170 shrinks about 3.3 times across, which falls
  // between two mip levels, so trilinear filtering has to mix them.
  const auto magnified = picture(23, 19, engine::FilterMode::Trilinear);
  const auto minified = picture(211, 170, engine::FilterMode::Trilinear);
  const auto minifiedPoint = picture(150, 140, engine::FilterMode::Point);
  struct Shape {
    const char* what;
    std::function<void(engine::Material&)> setup;
  };
  const Shape shapes[] = {
      {"plain", [](engine::Material& m) { m.SetFloat("_CornerRadius", 0.5f); }},
      {"outline",
       [](engine::Material& m) {
         m.SetFloat("_CornerRadius", 0.3f);
         m.EnableKeyword("USE_OUTLINE");
         m.SetColor("_OutlineColor", {0.1f, 0.2f, 0.9f, 1});
       }},
      {"circle mask",
       [](engine::Material& m) {
         m.EnableKeyword("USE_CIRCLE_MASK");
         m.SetFloat("_MaskAmount", 0.7f);
       }},
      {"hole and softness",
       [](engine::Material& m) {
         m.SetFloat("_InnerSize", 0.3f);
         m.SetFloat("_CornerSmooth", 0.2f);
       }},
  };
  const std::shared_ptr<engine::Texture2D> pictures[] = {fill, magnified, minified, minifiedPoint};
  for (const Shape& shape : shapes)
    for (std::size_t k = 0; k < std::size(pictures); ++k) {
      SCOPED_TRACE(std::string(shape.what) + " picture " + std::to_string(k));
      // Green, blue and alpha below 1 make the tint's multiplication and the blend over green part
      // of what has to match.
      const Color tint{1, 0.9f, 0.8f, 0.9f};
      const std::vector<Color32> rows = Draw(ui_fx::kCornerRadius, tint, shape.setup, pictures[k]);
      const std::vector<Color32> pixels = Draw(PerPixelCornerRadius(), tint, shape.setup, pictures[k]);
      int differ = 0, drawn = 0;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // Exact equality and not Near: the row form must round just as the pixel form does.
        differ += rows[i] == pixels[i] ? 0 : 1;
        drawn += rows[i] == kGreen ? 0 : 1;
      }
      EXPECT_EQ(differ, 0);
      // Two empty cells would be equal as well, so more than 1024 of the 4096 pixels must differ
      // from the background.
      EXPECT_GT(drawn, kSide * kSide / 4);  // the shape covers much of the cell
    }
}

}  // namespace

namespace {

// The rounded corners draw whole rows of a thumbnail through the sprite's fused row and only the edge pixels through
// the shape's formula; a circle mask of clear colour changes nothing but takes every pixel through the formula.
TEST(UiEffectProgramsTest, RoundedThumbnailRowsMatchTheFormulaPixelForPixel) {
  testing_support::TestWorld world;
  auto picture = engine::Texture2D::Create(37, 23);
  // Dividing by 36 and 22, the last column and row, takes the gradients exactly from 0 to 1. The
  // picture is opaque.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) picture->SetPixel(x, y, Color{x / 36.f, y / 22.f, 0.5f, 1});
  picture->Apply(false);
  auto shape = [](engine::Material& m) {
    m.SetFloat("_CornerRadius", 0.4f);
    // Takes the centred 23 x 23 square of the wide picture: scale 23 / 37 = 0.62 and offset (1 -
    // 0.62) / 2 = 0.19 across, the full height upwards.
    m.SetVector("_TexSampleST", engine::Vector4{23.f / 37.f, 1, (1 - 23.f / 37.f) / 2, 0});
  };
  const std::vector<Color32> fast = Draw(ui_fx::kCornerRadius, {1, 1, 1, 1}, shape, picture);
  const std::vector<Color32> formula = Draw(
      ui_fx::kCornerRadius, {1, 1, 1, 1},
      [&](engine::Material& m) {
        // The same shape first, then the mask on top, so the two drawings differ only in the mask
        // settings.
        shape(m);
        m.EnableKeyword("USE_CIRCLE_MASK");
        m.SetColor("_MaskColor", {0, 0, 0, 0});
        m.SetFloat("_MaskAmount", 1.f);
      },
      picture);
  int differ = 0;
  // One step of rounding is allowed here, as the two routes calculate differently.
  for (std::size_t i = 0; i < fast.size(); ++i) differ += Near(fast[i], formula[i], 1) ? 0 : 1;
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(Near(fast[0], kGreen, 1));                                          // a corner shows what lies below
  // The middle is near mid grey, far more than 40 from green. With the corner check it makes sure
  // that the two drawings do not agree merely by being blank.
  EXPECT_FALSE(Near(fast[static_cast<std::size_t>(C) * kSide + C], kGreen, 40));  // the middle shows the picture
}

}  // namespace
