/*
 * Checks images by their geometry instead of their pixels. The tests set a fill, slice or aspect
 * mode and then measure the triangles, index counts or vertex bounds that mesh() returns, asking
 * for the mesh again after the properties change. The atlas test at the end needs no canvas and so
 * runs without the fixture.
 */
#include <cmath>

#include "canvas_fixture.h"
#include "engine/canvas/sprite.h"

namespace engine {
namespace {

using ImageTest = CanvasTest;

// Sums half the absolute cross product of each triangle, so winding does not matter but
// overlapping triangles would count twice. The corners (0,0), (200,0), (200,100) give 20000 / 2 =
// 10000; a mesh without indices gives 0.
float Area(const UiMesh& m) {
  float a = 0.f;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                  r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2.f;
  }
  return a;
}

TEST_F(ImageTest, FilledAreaFollowsTheAmountForEveryMethod) {
  Image* img = image("img", {0, 0}, {200, 100}, Color(1, 1, 1, 1));
  img->set_type(Image::Type::Filled);
  const Image::FillMethod methods[] = {Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                                       Image::FillMethod::Radial360};
  for (Image::FillMethod m : methods) {
    img->set_fill_method(m);
    for (float amount : {0.f, 0.25f, 0.5f, 1.f}) {
      img->set_fill_amount(amount);
      // The tolerance is 40 square units out of 20000; an amount of 0.25 expects 5000.
      EXPECT_NEAR(Area(img->mesh()), 200.f * 100.f * amount, 200.f * 100.f * 0.002f)
          << static_cast<int>(m) << " " << amount;
    }
  }
  // An amount above the range is clamped when set, not just when drawn.
  img->set_fill_amount(2.f);
  EXPECT_FLOAT_EQ(img->fill_amount(), 1.f);
  // Radial 90 from a corner: a quarter turn of a square covers half of it at 0.5.
  img->rect_transform()->set_size_delta({100, 100});
  img->set_fill_method(Image::FillMethod::Radial90);
  img->set_fill_amount(0.5f);
  EXPECT_NEAR(Area(img->mesh()), 5000.f, 5.f);
  img->set_fill_method(Image::FillMethod::Radial180);
  img->set_fill_amount(0.5f);
  EXPECT_NEAR(Area(img->mesh()), 5000.f, 5.f);
}

TEST_F(ImageTest, SlicedBordersShrinkWhenTheRectIsTooSmall) {
  auto tex = Texture2D::Create(64, 64, TextureFormat::RGBA32, false, "frame");
  Image* img = image("img", {0, 0}, {300, 200}, Color(1, 1, 1, 1));
  img->set_sprite(Sprite::Create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 100.f, {16, 16, 16, 16}));
  img->set_type(Image::Type::Sliced);
  // Nine patches of two triangles each, six indices a patch. Without the centre, eight remain.
  EXPECT_EQ(img->mesh().indices.size(), 9u * 6u);
  EXPECT_FLOAT_EQ(img->min_width(), 32.f);
  img->set_fill_center(false);
  EXPECT_EQ(img->mesh().indices.size(), 8u * 6u);
  // The borders want 16 + 16 = 32 but get 16, so both scale by 0.5 to 8. The rect runs from -8 to
  // 8, which puts the inner edge of the left border at 0.
  img->rect_transform()->set_size_delta({16, 200});  // half the border width
  const UiMesh& m = img->mesh();
  float max_left_x = -1e9f;
  for (const UiVertex& v : m.vertices) {
    // Only the outer and inner edges of the left border have u up to 16/64, so the largest x among
    // them is the inner edge.
    if (v.uv0.x <= 16.f / 64.f + 1e-6f) max_left_x = std::max(max_left_x, v.position.x);
  }
  EXPECT_NEAR(max_left_x, 0.f, 1e-4f);  // left border squeezed to 8 of 16
}

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
  auto tex = Texture2D::Create(64, 32, TextureFormat::RGBA32, false, "wide");
  Image* img = image("img", {0, 0}, {100, 100}, Color(1, 1, 1, 1));
  img->set_sprite(Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 50.f));
  // At 50 pixels per unit the 64 x 32 sprite comes out doubled, 128 x 64.
  img->set_native_size();
  EXPECT_EQ(img->rect_transform()->size(), (Vector2{128, 64}));
  img->rect_transform()->set_size_delta({100, 100});
  img->set_preserve_aspect(true);
  const UiMesh& m = img->mesh();
  float y0 = 1e9f, y1 = -1e9f;
  for (const UiVertex& v : m.vertices) {
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  // The 2:1 sprite is limited by the width of the square rect: 100 wide leaves 100 / 2 = 50 high.
  EXPECT_FLOAT_EQ(y1 - y0, 50.f);
}

TEST(SpriteAtlasTest, LookupGivesANamedCopyAndUnknownGivesNone) {
  SpriteAtlas atlas("icons");
  atlas.add(Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100.f, {}, "star"));
  auto s = atlas.get_sprite("star");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, "star(Clone)");
  EXPECT_EQ(atlas.get_sprite("moon"), nullptr);
}

}  // namespace
}  // namespace engine
