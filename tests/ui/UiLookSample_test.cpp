/*
 * Builds a whole screen of scene objects in code, renders it without a window and saves it as a
 * PNG. Node makes each object, and Sprite and Label put an image or a text on it; Label also
 * records its text so that MissingGlyphs can check the characters later. Write comes last, because
 * it lays out and draws whatever exists at that moment. The test fails on a missing sprite, a
 * missing glyph or an unwritten file, and compares no pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/rich_text.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/render/image_codec.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "framework/SpTools.h"
#include "support/test_world.h"
#include "ui/UiMetrics.h"
#include "ui/UiPalette.h"

namespace {

using engine::Vector2;

// A sample popup built the way docs/prefabs.md lays a window out, from the package's atlas, font and palette, drawn
// headless into build/screenshots/ui/LookSample.png to be looked at: the look of every window follows it.
class LookSample {
 public:
  LookSample() {
    // Write uses this same size for the render target and the canvas update; the three have to
    // agree or the layout no longer matches the picture.
    engine::ScreenTarget::SetSize(UiMetrics::kDesignWidth, UiMetrics::kDesignHeight);
    engine::CanvasSystem::RegisterPrograms();
    canvas_ = engine::SceneObject::Create("LookSample");
    engine::EnsureRectTransform(canvas_);
    canvas_->AddComponent<engine::Canvas>();
    canvas_->AddComponent<engine::CanvasScaler>();
  }

  // Both anchors are set to one point, so size is the plain width and height and pos is the offset
  // from that point. A null parent means the canvas. For example, anchor {0.5, 1} with pos y -100
  // and height 200 gives a bar that touches the top edge and reaches 200 down.
  engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, Vector2 pos, Vector2 size,
                            Vector2 anchor = {0.5f, 0.5f}) {
    engine::SceneObject* o = engine::SceneObject::Create(name, (parent ? parent : canvas_)->transform());
    engine::RectTransform* rt = engine::EnsureRectTransform(o);
    rt->set_anchors(anchor, anchor);
    rt->set_size_delta(size);
    rt->set_anchored_position(pos);
    return o;
  }
  engine::Image* Sprite(const std::string& name, engine::SceneObject* parent, const std::string& sprite, Vector2 pos,
                        Vector2 size, std::uint32_t colour, Vector2 anchor = {0.5f, 0.5f}) {
    auto* img = Node(name, parent, pos, size, anchor)->AddComponent<engine::Image>();
    // An empty sprite name gives a flat rectangle in the given colour, as the bottom menu uses.
    if (!sprite.empty()) {
      engine::SpritePtr s = SpTools::GetSprite(sprite, "ui_main");
      // An expectation rather than an assertion, so one run reports every missing sprite; the null
      // check below lets the build go on.
      EXPECT_TRUE(s) << "no sprite " << sprite;
      img->set_sprite(s);
      // A sprite with a border is stretched in nine slices, so its corners keep their shape on a
      // large panel.
      if (s && s->border != engine::Vector4{}) img->set_type(engine::Image::Type::Sliced);
    }
    img->set_color(UiPalette::ToColor(colour));
    return img;
  }
  engine::Text* Label(const std::string& name, engine::SceneObject* parent, const std::string& text, Vector2 pos,
                      Vector2 size, int font_size, std::uint32_t colour, bool bold = false,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* t = Node(name, parent, pos, size)->AddComponent<engine::Text>();
    t->set_text(text);
    t->set_font_size(font_size);
    t->set_font_style(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    t->set_alignment(align);
    t->set_color(UiPalette::ToColor(colour));
    // Texts that are not added here are not covered by MissingGlyphs.
    texts_.push_back(t);
    return t;
  }

  // Every character of every label has a glyph in the default font or its fallbacks.
  std::vector<std::string> MissingGlyphs() const {
    std::vector<std::string> out;
    for (engine::Text* t : texts_) {
      // Parsing first removes the markup, so only characters that would be drawn are looked up.
      const engine::RichText rt = engine::ParseRichText(t->text(), t->rich_text());
      for (const auto& c : rt.chars) {
        if (c.cp == U' ' || c.cp == U'\n') continue;
        // Glyph 0 is a font's missing-glyph entry, so it means that neither the font nor a
        // fallback has the character.
        if (engine::Font::Default()->resolve(c.cp, t->font_style()).glyph == 0) {
          out.push_back(t->sceneObject()->name() + ": U+" + std::to_string(static_cast<std::uint32_t>(c.cp)));
        }
      }
    }
    return out;
  }

  bool Write(const std::string& path) {
    auto target = engine::RenderTarget::Create(UiMetrics::kDesignWidth, UiMetrics::kDesignHeight);
    target->Create();
    engine::Rasterizer::Clear(*target, false, true, UiPalette::ToColor(UiPalette::kBackground));
    // Layout has to be brought up to date before render, and the flush has to come before the
    // pixels are read back.
    engine::CanvasSystem::update(UiMetrics::kDesignWidth, UiMetrics::kDesignHeight);
    engine::CanvasSystem::render(*target);
    engine::Rasterizer::Flush();
    const engine::TextureImage img = target->deviceImage();
    const engine::EncodeResult png =
        engine::EncodePng(engine::TextureFormat::ARGB32, img.data, img.width, img.height, 6);
    if (!png.ok()) return false;
    // An output stream does not create directories, so the path is made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the size check below
    // sees all the bytes.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    return std::filesystem::file_size(path) > 0;
  }

  engine::SceneObject* canvas() { return canvas_; }

 private:
  engine::SceneObject* canvas_ = nullptr;
  std::vector<engine::Text*> texts_;
};

TEST(UiLookSampleTest, APopupWithTitleTextAndIconButtonsDrawsInTheAppsLook) {
  // The path is relative, so whether the test runs depends on the working directory as well as on
  // the build.
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  // The world has to exist before LookSample, whose constructor already creates scene objects.
  testing_support::TestWorld world;
  SpTools::Clear();
  LookSample s;
  using namespace UiPalette;
  const int title = UiMetrics::kTitleFontSize, body = UiMetrics::kBodyFontSize, caption = UiMetrics::kCaptionFontSize;

  // A top bar: back, the screen's title, the coin count.
  engine::SceneObject* top = s.Node("TopBar", nullptr, {0, -100}, {1080, 200}, {0.5f, 1.f});
  // The circle spans x -500 to -380 in a bar that reaches from -540 to 540, leaving a margin of
  // 40; the coin bar ends at 500 for the same margin on the right.
  engine::SceneObject* back = s.Sprite("BackBtn", top, "Circle", {-440, 0}, {120, 120}, kPanel)->sceneObject();
  s.Sprite("Icon", back, "Back", {0, 0}, {72, 72}, kText);
  s.Label("Title", top, "My Paintings", {0, 0}, {600, 100}, title, kText, true);
  engine::SceneObject* coins = s.Sprite("CoinBar", top, "Toast", {380, 0}, {240, 96}, kPanel)->sceneObject();
  s.Sprite("Coin", coins, "Coin", {-72, 0}, {72, 72}, kWhite);
  s.Label("Count", coins, "1,250", {28, 0}, {140, 80}, body, kText, true);

  // The bottom menu: one selected tab, the others in secondary grey.
  engine::SceneObject* menu =
      s.Sprite("BottomMenu", nullptr, "", {0, 100}, {1080, 200}, kPanel, {0.5f, 0.f})->sceneObject();
  const char* icons[] = {"Gallerly_icon", "Daily_icon_L", "my3Dgallery_L", "JingXuan_icon_L", "Chat_icon_L"};
  const char* names[] = {"Gallery", "Daily", "My Painting", "Explore", "Comic"};
  for (int i = 0; i < 5; ++i) {
    // Five columns of 216 fill the width of 1080, with centres at -432, -216, 0, 216 and 432.
    const float x = -432.f + 216.f * i;
    s.Sprite("Item" + std::to_string(i), menu, icons[i], {x, 20}, {96, 96}, kWhite);
    s.Label("Name" + std::to_string(i), menu, names[i], {x, -60}, {210, 50}, caption,
            i == 0 ? kPrimary : kTextSecondary);
  }
  // The x value is -180, which is 36 right of the second tab's centre at -216, so the dot sits on
  // the upper right corner of that icon.
  engine::Image* badge = s.Sprite("RedPoint", menu, "RedPoint", {-432 + 216 + 36, 60}, {40, 40}, kPrimary);
  (void)badge;

  // The popup: the manager's dark mask, then "Root" with the shadowed panel.
  s.Sprite("_WindowBg", nullptr, "Mask", {0, 0}, {1080, 1920}, (kMask & 0xFFFFFF00u) | 0x99u);
  engine::SceneObject* root = s.Node("Root", nullptr, {0, 40}, {840, 900});
  // The shadow grows by the blur on each side and is shifted down by the offset. It is made before
  // the panel so that it lies behind it.
  s.Sprite("Shadow", root, "PanelShadow", {0, -kShadowOffsetY}, {840 + 2 * kShadowBlur, 900 + 2 * kShadowBlur},
           kShadow);
  engine::SceneObject* panel = s.Sprite("Bg", root, "Panel", {0, 0}, {840, 900}, kPanel)->sceneObject();
  s.Label("TitleText", panel, "Daily Reward", {0, 350}, {600, 100}, title, kText, true);
  // Its right edge is at 400 and its top at 430, both 20 inside the 840x900 panel.
  engine::SceneObject* close = s.Sprite("CloseBtn", panel, "Circle", {340, 370}, {120, 120}, kLine)->sceneObject();
  s.Sprite("Icon", close, "Close", {0, 0}, {64, 64}, kTextSecondary);
  s.Sprite("Coin", panel, "Coin", {-70, 170}, {160, 160}, kWhite);
  s.Label("Amount", panel, "+50", {90, 170}, {200, 100}, title, kAccentDark, true);
  // The Chinese text and the escaped UTF-8 characters take the glyph check beyond Latin letters,
  // into the fallback fonts.
  s.Label("Content", panel, "Come back tomorrow for a new picture to colour.\n每日一图 \xE2\x98\x85 \xE2\x99\xA5",
          {0, -10}, {720, 200}, body, kTextSecondary);
  engine::SceneObject* ok = s.Sprite("ConfirmBtn", panel, "Button", {0, -200}, {600, 140}, kPrimary)->sceneObject();
  s.Label("Text", ok, "Claim", {0, 0}, {560, 120}, 52, kWhite, true);
  // This button spans y -410 to -290 and the one above -270 to -130: a gap of 20 between them, and
  // 40 down to the panel's edge.
  engine::SceneObject* later =
      s.Sprite("NoBtn", panel, "ButtonOutline", {0, -350}, {600, 120}, kPrimary)->sceneObject();
  s.Label("Text", later, "Later", {0, 0}, {560, 110}, body, kPrimary, true);
  // The sprite name is not ASCII, so the atlas lookup is also tried with such a name.
  s.Sprite("Tick", panel, "勾", {-300, 340}, {64, 64}, kSuccess);

  // A toast above the bottom menu.
  engine::SceneObject* toast =
      s.Sprite("Tips", nullptr, "Toast", {0, 330}, {620, 104}, kToast, {0.5f, 0.f})->sceneObject();
  s.Label("lb_Content", toast, "Saved to your album", {0, 0}, {580, 96}, caption + 6, kWhite);

  // The message is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(s.MissingGlyphs().empty()) << s.MissingGlyphs().front();
  ASSERT_TRUE(s.Write("./screenshots/ui/LookSample.png"));
  SpTools::Clear();
}

}  // namespace
