/*
 * Renders a fixed 192 x 128 scene of images, a mask, a raw image and mixed text into an offscreen
 * target and checks the pixels against a stored PNG. The test body only builds the scene;
 * compare() then updates the canvas, draws it, reads the pixels back, and either rewrites the PNG
 * or decodes it and counts the pixels that differ. The scene has to be complete before compare()
 * is called, because that call takes the picture.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "canvas_fixture.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/render/image_codec.h"

namespace engine {
namespace {

// A small test canvas drawn through the rasteriser and compared with a committed PNG, channel by channel with a
// tolerance (set BRIMVALE_UPDATE_GOLDEN=1 to rewrite the picture after a deliberate change, then look at it).
class GoldenTest : public CanvasTest {
 protected:
  // Replaces the base set-up without calling it, as make_canvas() would otherwise run twice and
  // leave two canvases. With a constant factor of 1, one canvas unit is one pixel. The second
  // update() is needed because make_canvas() has already updated with the scaler's earlier
  // settings.
  void SetUp() override {
    make_canvas(192, 128);
    scaler->mode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scale_factor = 1.f;
    update();
  }
  static std::string Path(const std::string& name) {
    return std::string(BRIMVALE_SOURCE_DIR) + "/tests/engine/canvas/golden/" + name + ".png";
  }
  void compare(const std::string& name) {
    auto target = RenderTarget::Create(ScreenTarget::width(), ScreenTarget::height());
    target->Create();
    Rasterizer::Clear(*target, false, true, Color(0.1f, 0.1f, 0.15f, 1.f));
    update();
    CanvasSystem::render(*target);
    Rasterizer::Flush();
    const TextureImage img = target->deviceImage();
    const EncodeResult png = EncodePng(TextureFormat::ARGB32, img.data, img.width, img.height, 6);
    ASSERT_TRUE(png.ok()) << png.error;
    const std::string path = Path(name);
    // Only the variable's presence is tested, so any value selects rewriting. GTEST_SKIP then
    // returns from compare(), and such a run is reported as skipped, not passed.
    if (std::getenv("BRIMVALE_UPDATE_GOLDEN")) {
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
      GTEST_SKIP() << "golden written: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden at " << path << " (run with BRIMVALE_UPDATE_GOLDEN=1)";
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DecodeResult golden = DecodePng(bytes);
    ASSERT_TRUE(golden.ok()) << golden.error;
    // The loop below indexes the golden pixels with the size of the fresh picture, so a size
    // mismatch has to stop here.
    ASSERT_EQ(golden.image.width, img.width);
    ASSERT_EQ(golden.image.height, img.height);
    int off = 0;
    const size_t n = static_cast<size_t>(img.width) * img.height * 4;
    for (size_t i = 0; i < n; i += 4) {
      // A pixel counts once however many of its channels are off. A channel difference of 3 still
      // passes; 4 marks the pixel.
      bool differs = false;
      for (size_t k = 0; k < 4; ++k)
        differs = differs || std::abs(int(img.data[i + k]) - int(golden.image.pixels[i + k])) > 3;
      off += differs ? 1 : 0;
    }
    // Half a percent of the picture may differ: 192 * 128 / 200 is 122 in integer division, so 123
    // pixels fail.
    EXPECT_LE(off, img.width * img.height / 200) << off << " pixels differ from " << path;
  }
};

TEST_F(GoldenTest, SmallCanvasWithImagesMaskAndText) {
  // A checker texture for the sliced frame and the raw image.
  auto tex = Texture2D::Create(16, 16, TextureFormat::RGBA32, false, "checker");
  // Squares of 4 x 4 texels: (0, 0) gives 0 and is blue, (4, 0) gives 1 and is yellow. The
  // sprite's border of 4 below is therefore one square wide.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      tex->SetPixel32(x, y, ((x / 4 + y / 4) % 2) ? Color32{240, 200, 80, 255} : Color32{60, 120, 220, 255});
  tex->Apply(false);
  tex->SetFilterMode(FilterMode::Point);

  Image* bg = image("bg", {0, 0}, {180, 116}, Color(0.95f, 0.95f, 0.9f, 1.f));
  Image* frame = image("frame", {-50, 20}, {70, 50}, Color(1, 1, 1, 1));
  frame->set_sprite(Sprite::Create(tex, {0, 0, 16, 16}, {0.5f, 0.5f}, 100.f, {4, 4, 4, 4}));
  frame->set_type(Image::Type::Sliced);
  Image* pie = image("pie", {40, 20}, {60, 60}, Color(0.9f, 0.2f, 0.3f, 1.f));
  pie->set_type(Image::Type::Filled);
  pie->set_fill_amount(0.7f);
  // The mask covers only children of bg. The raw image spans x 50 to 110 while bg ends at 90, so
  // its right 20 units are cut off; frame and pie hang on the canvas and are not clipped.
  bg->sceneObject()->AddComponent<RectMask2D>();
  auto* raw = ui("raw", {80, -40}, {60, 40}, bg->sceneObject())->sceneObject()->AddComponent<RawImage>();
  raw->set_texture(tex);
  auto* label = ui("label", {-20, -38}, {140, 30}, bg->sceneObject())->sceneObject()->AddComponent<Text>();
  // The engine's own font: the picture checks the rasteriser, not the font the app chooses for its look.
  label->set_font(Font::BuiltIn());
  label->set_font_size(18);
  label->set_color(Color(0.1f, 0.1f, 0.1f, 1.f));
  label->set_text("Brim <color=#D03040>vale</color> \xE4\xB8\xAD");
  label->set_alignment(TextAnchor::MiddleCenter);
  compare("small_canvas");
}

}  // namespace
}  // namespace engine
