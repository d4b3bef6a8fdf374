/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a rect
 * and a local position, and from there into world corners, screen points and the canvas scale.
 * rect() is measured from the object's own pivot, while the local position is where that pivot
 * lies relative to the parent's pivot. A new screen size reaches the canvas only through update(),
 * so the tests call it after SetSize().
 */
#include "canvas_fixture.h"

namespace engine {
namespace {

using RectTransformTest = CanvasTest;

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRectInItsParent) {
  struct Case {
    const char* what;
    Vector2 amin, amax, pivot, apos, sdelta;
    Rect rect;
    Vector2 local;
  };
  // Parent: 200 x 100, pivot at its centre.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {-25, -20, 50, 40}, {10, 20}},
      {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {10, 5}, {-20, -10}, {0, 0, 180, 90}, {-90, -45}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 20}, {0, -20, 30, 20}, {-95, 45}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10}, {-10, 0, 10, 10}, {100, -50}},
      {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 30}, {-100, -15, 200, 30}, {0, 0}},
      {"stretch, pivot top-right", {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {-200, -100, 200, 100}, {100, 50}},
  };
  RectTransform* parent = ui("parent", {0, 0}, {200, 100});
  // In the second case the anchors span 200 x 100, so the size is 200 - 20 by 100 - 10. The pivot
  // is the bottom-left corner, so the rect starts at (0, 0), and it lies at the parent's corner
  // (-100, -50) plus (10, 5), which is (-90, -45).
  for (const Case& c : cases) {
    RectTransform* rt = ui(c.what, {}, {}, parent->sceneObject());
    rt->set_anchors(c.amin, c.amax);
    rt->set_pivot(c.pivot);
    // Size and position are set after the anchors and pivot, so they overwrite whatever those
    // setters did to them.
    rt->set_size_delta(c.sdelta);
    rt->set_anchored_position(c.apos);
    EXPECT_EQ(rt->rect(), c.rect) << c.what;
    const Vector3 lp = rt->transform()->localPosition();
    EXPECT_FLOAT_EQ(lp.x, c.local.x) << c.what;
    EXPECT_FLOAT_EQ(lp.y, c.local.y) << c.what;
  }
}

TEST_F(RectTransformTest, ParentResizeMovesStretchedChildren) {
  RectTransform* parent = ui("parent", {0, 0}, {200, 100});
  RectTransform* child = ui("child", {}, {-20, -20}, parent->sceneObject());
  child->set_anchors({0, 0}, {1, 1});
  parent->set_size_delta({400, 300});
  // The size delta of -20 stays, so the child becomes 400 - 20 by 300 - 20, measured from its
  // centre. It is read without an update(), so the resize has to show at once.
  EXPECT_EQ(child->rect(), (Rect{-190, -140, 380, 280}));
}

TEST_F(RectTransformTest, OffsetsAndSizeAlongAnAxis) {
  RectTransform* parent = ui("parent", {0, 0}, {200, 100});
  RectTransform* rt = ui("r", {}, {}, parent->sceneObject());
  rt->set_anchors({0, 0}, {1, 1});
  rt->set_pivot({0.25f, 0.5f});
  rt->set_offset_min({10, 20});
  rt->set_offset_max({-30, -5});
  EXPECT_EQ(rt->offset_min(), (Vector2{10, 20}));
  EXPECT_EQ(rt->offset_max(), (Vector2{-30, -5}));
  // The offsets are insets from the parent's edges: 200 - 10 - 30 = 160 and 100 - 20 - 5 = 75.
  EXPECT_EQ(rt->size(), (Vector2{160, 75}));
  rt->set_size_with_current_anchors(Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(rt->size().x, 50);
  // The anchors stay stretched over 200, so a width of 50 needs a size delta of 50 - 200 = -150.
  EXPECT_FLOAT_EQ(rt->size_delta().x, -150);
}

TEST_F(RectTransformTest, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
  RectTransform* rt = ui("r", {0, 0}, {100, 50});
  const auto c = rt->world_corners();
  const float f = canvas->scale_factor();  // 1 at 1080 x 1920
  EXPECT_FLOAT_EQ(f, 1.f);
  // At factor 1 the canvas centre is at (540, 960), and half the size, 50 by 25, goes to each
  // side.
  EXPECT_EQ(c[0], (Vector3{490, 935, 0}));
  EXPECT_EQ(c[1], (Vector3{490, 985, 0}));
  EXPECT_EQ(c[2], (Vector3{590, 985, 0}));
  EXPECT_EQ(c[3], (Vector3{590, 935, 0}));
}

TEST_F(RectTransformTest, AMoveOfTheTransformBecomesTheAnchoredPosition) {
  RectTransform* rt = ui("r", {10, 10}, {100, 50});
  Vector3 lp = rt->transform()->localPosition();
  lp.x += 25;
  rt->transform()->SetLocalPosition(lp);
  // The anchors did not change, so the shift of 25 goes into the anchored position: 10 + 25 = 35.
  // The update() after it must not put the old position back.
  EXPECT_EQ(rt->anchored_position(), (Vector2{35, 10}));
  update();
  EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, 35);
}

TEST_F(RectTransformTest, ScalerFactorMatchesWidthOrHeight) {
  struct Case {
    int w, h;
    float match;
    float factor;
  };
  const Case cases[] = {
      {1080, 1920, 0.f, 1.f},
      {540, 960, 0.f, 0.5f},
      {1125, 2436, 0.f, 1125.f / 1080.f},
      {1125, 2436, 1.f, 2436.f / 1920.f},
      {1080, 3840, 0.5f, 1.41421356f},
  };
  // The last case has a width ratio of 1 and a height ratio of 2. A match of 0.5 gives their
  // geometric mean, the square root of 2, and not 1.5.
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScaler::FactorFor(c.w, c.h, {1080, 1920}, c.match), c.factor, 1e-4f) << c.w << "x" << c.h;
  }
  ScreenTarget::SetSize(540, 960);
  update();
  // Both ratios are 0.5 on this screen, so the result does not depend on the match setting.
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 0.5f);
  const Vector2 size = canvas_obj->GetComponent<RectTransform>()->size();
  EXPECT_EQ(size, (Vector2{1080, 1920}));  // the canvas keeps its design size
}

}  // namespace
}  // namespace engine

#include "engine/canvas/rect_transform_utility.h"

namespace engine {
namespace {

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsOfARect) {
  ScreenTarget::SetSize(540, 960);
  update();  // canvas factor 0.5
  RectTransform* rt = ui("r", {100, 200}, {300, 100});
  update();
  // The rect's pivot sits at screen (270 + 50, 480 + 100).
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {320 + 10, 580 - 5});
  ASSERT_TRUE(local.has_value());
  // The point is (10, -5) pixels from the pivot; dividing by the factor 0.5 gives (20, -10) canvas
  // units.
  EXPECT_NEAR(local->x, 20.f, 1e-3f);
  EXPECT_NEAR(local->y, -10.f, 1e-3f);
  // Half the width is 150 units, or 75 pixels, so 70 is inside and 80 outside.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {320 + 70, 580}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {320 + 80, 580}));
  const Vector3 canvas_local = RectTransformUtility::WorldToRootCanvasLocal(*rt, rt->transform()->position());
  // The canvas scale is divided out again: 50 and 100 pixels from the centre return as the
  // anchored position (100, 200).
  EXPECT_NEAR(canvas_local.x, 100.f, 1e-3f);
  EXPECT_NEAR(canvas_local.y, 200.f, 1e-3f);
}

}  // namespace
}  // namespace engine
