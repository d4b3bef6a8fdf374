/*
 * Table-driven checks of the screen-adaptation maths, and frame-driven checks of the component
 * that applies it. Rounding, line intersection, edge classification and length stretching are
 * called directly with inputs and expected results. Tests that need a camera, the current screen
 * size or a running frame go through a fixture that holds a TestWorld. There the order matters:
 * the screen size and the scaler's fields are set first and a frame is stepped afterwards, because
 * the scaler measures once, when it starts.
 */
#include "ui/LV_ScreenAdaptTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/io/template.h"
#include "engine/io/templates.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "support/test_world.h"
#include "ui/LV_AnimateTool.h"
#include "ui/LV_UICalculator.h"
#include "ui/RoundHalfToEven.h"
#include "ui/ScreenAdaptScaler.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Only an exact half is a tie: 2.5 goes to 2, while 2.5001 goes to 3. Rounding halves up would
// already fail on 0.5 and 2.5.
TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

// The lines extend past the points that define them: the second row meets at (5, 5), outside both
// pairs. Vertical lines get rows of their own because a slope of dy/dx would divide by zero.
TEST(LV_UICalculatorTest, IntersectionOfInfiniteLines) {
  const struct {
    const char* name;
    Vector2 a1, a2, b1, b2;
    bool found;
    Vector2 point;
  } cases[] = {
      {"crossing diagonals", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0.5f, 0.5f}},
      {"beyond the segments", {0, 0}, {1, 1}, {10, 0}, {11, -1}, true, {5, 5}},
      {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {0, 0}},
      {"the same line", {0, 0}, {1, 1}, {2, 2}, {3, 3}, false, {0, 0}},
      {"first vertical", {2, 0}, {2, 5}, {0, 0}, {1, 1}, true, {2, 2}},
      {"second vertical", {0, 0}, {1, 1}, {3, 0}, {3, 1}, true, {3, 3}},
      {"both vertical", {1, 0}, {1, 1}, {2, 0}, {2, 1}, false, {0, 0}},
  };
  for (const auto& c : cases) {
    // Starting from (9, 9) shows that a miss also writes the point: it must come back as (0, 0),
    // not keep its old value.
    Vector2 p{9, 9};
    EXPECT_EQ(LV_UICalculator::CalculateIntersection(c.a1, c.a2, c.b1, c.b2, p), c.found) << c.name;
    EXPECT_NEAR(p.x, c.point.x, 1e-5f) << c.name;
    EXPECT_NEAR(p.y, c.point.y, 1e-5f) << c.name;
  }
}

// The two candidates are (2, 2) and (5, 5), and distPoint chooses between them. From (3.5, 3.5)
// both are 1.5 away on each axis, so that row pins the tie.
TEST(LV_AnimateToolTest, NearestIntersectionPrefersTheCloserHitAndTheSecondOnATie) {
  const struct {
    const char* name;
    Vector2 distPoint;
    bool found;
    Vector2 point;
  } cases[] = {
      {"nearer the second", {4, 4}, true, {5, 5}},
      {"nearer the first", {1, 1}, true, {2, 2}},
      {"tie goes to the second", {3.5f, 3.5f}, true, {5, 5}},
  };
  for (const auto& c : cases) {
    Vector2 p;
    // y = x against x = 2 and y = 5.
    EXPECT_EQ(
        LV_AnimateTool::CalculateNearestIntersection({0, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 5}, {1, 5}, p, c.distPoint),
        c.found)
        << c.name;
    EXPECT_NEAR(p.x, c.point.x, 1e-5f) << c.name;
    EXPECT_NEAR(p.y, c.point.y, 1e-5f) << c.name;
  }
  Vector2 p{7, 7};
  EXPECT_FALSE(LV_AnimateTool::CalculateNearestIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, p, {}));
  EXPECT_EQ(p, (Vector2{0, 0}));
}

// Coordinates are rounded before they are compared with the borders: 0.5 becomes 0 and counts as
// an edge, 1.5 becomes 2 and doesn't, and 1079.5 becomes 1080. The point (0.5, 1920) touches both
// left and top, and left wins.
TEST(LV_AnimateToolTest, EdgeTypeRoundsHalvesToEven) {
  constexpr int W = 1080, H = 1920;
  const struct {
    Vector2 p;
    int edge;
  } cases[] = {
      {{0.4f, 500}, LV_AnimateTool::kEdgeLeft},   {{W, 10}, LV_AnimateTool::kEdgeRight},
      {{300, 0.5f}, LV_AnimateTool::kEdgeBottom}, {{300, 1.5f}, LV_AnimateTool::kEdgeNone},
      {{300, H}, LV_AnimateTool::kEdgeTop},       {{1079.5f, 500}, LV_AnimateTool::kEdgeRight},
      {{0.5f, 1920}, LV_AnimateTool::kEdgeLeft},  {{1.5f, 0}, LV_AnimateTool::kEdgeBottom},
      {{540, 960}, LV_AnimateTool::kEdgeNone},
  };
  for (const auto& c : cases) EXPECT_EQ(LV_AnimateTool::GetEdgePointType(c.p, W, H), c.edge) << c.p.x << "," << c.p.y;
}

// The end point moves on along the line by half the width times a ratio of the direction's parts.
// With half width 10 and direction (100, 200), the top edge gives 10 * 100/200 = 5 and the right
// edge 10 * 200/100 = 20.
TEST(LV_AnimateToolTest, BetterEdgePointReachesPastTheBorderByHalfTheWidth) {
  const Vector2 dir = Vector2{100, 200}.Normalized();
  const struct {
    const char* name;
    Vector3 from, to;
    int edge;
    Vector3 expected;
  } cases[] = {
      {"top edge: x over y",
       {0, 0, 0},
       {100, 200, 0},
       LV_AnimateTool::kEdgeTop,
       Vector3{100, 200, 0} + Vector3(dir) * 5.f},
      {"right edge: y over x",
       {0, 0, 0},
       {100, 200, 0},
       LV_AnimateTool::kEdgeRight,
       Vector3{100, 200, 0} + Vector3(dir) * 20.f},
      {"no edge", {0, 0, 0}, {100, 200, 0}, LV_AnimateTool::kEdgeNone, {100, 200, 0}},
      {"straight up to the top", {5, 0, 0}, {5, 50, 0}, LV_AnimateTool::kEdgeTop, {5, 50, 0}},
      {"straight up to a side", {5, 0, 0}, {5, 50, 0}, LV_AnimateTool::kEdgeLeft, {5, 50, 0}},
      {"no length", {5, 5, 0}, {5, 5, 0}, LV_AnimateTool::kEdgeTop, {5, 5, 0}},
  };
  for (const auto& c : cases) {
    LV_AnimateTool::LineInfo line;
    line.point1_widget_world = c.from;
    line.point2_edge_world = c.to;
    line.width = 20.f;
    line.edgeType = c.edge;
    const Vector3 p = line.CalculateBetterEdgePoint_world();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.name;
    // The vertical and zero-length rows could make that ratio divide by zero. They expect the
    // point unchanged, and this check reports a NaN or infinity by itself.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
  }
}

class LV_AnimateToolWorldTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

// Each line starts at one corner, passes through the next and runs on to the border: (400, 800)
// goes up through (400, 1120) to y = 1920. The fourth line goes from the last corner through the
// first, to x = 0.
TEST_F(LV_AnimateToolWorldTest, TweenLinesRunFromEachCornerToTheScreenBorder) {
  EXPECT_FALSE(LV_AnimateTool::CalculateTweenLines(nullptr, {}, {}, {}, {}, 4.f).has_value());

  // An orthographic camera whose world units are the screen's pixels.
  SceneObject* camObj = SceneObject::Create("UICamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  // The orthographic size is half the view's height, so 960 around a centre of y = 960 covers 0 to
  // 1920.
  cam->orthographicSize = 960;
  camObj->transform()->SetPosition({540, 960, -10});
  const auto lines =
      LV_AnimateTool::CalculateTweenLines(cam, {400, 800, 0}, {400, 1120, 0}, {680, 1120, 0}, {680, 800, 0}, 6.f);
  ASSERT_TRUE(lines.has_value());
  const struct {
    Vector2 start, edgePoint;
    int edge;
  } expected[4] = {
      {{400, 800}, {400, 1920}, LV_AnimateTool::kEdgeTop},
      {{400, 1120}, {1080, 1120}, LV_AnimateTool::kEdgeRight},
      {{680, 1120}, {680, 0}, LV_AnimateTool::kEdgeBottom},
      {{680, 800}, {0, 800}, LV_AnimateTool::kEdgeLeft},
  };
  for (int i = 0; i < 4; ++i) {
    const auto& line = (*lines)[static_cast<size_t>(i)];
    EXPECT_TRUE(line.isValid) << i;
    EXPECT_EQ(line.edgeType, expected[i].edge) << i;
    EXPECT_FLOAT_EQ(line.width, 6.f);
    EXPECT_NEAR(line.point1_widget_world.x, expected[i].start.x, 1e-3f) << i;
    EXPECT_NEAR(line.point1_widget_world.y, expected[i].start.y, 1e-3f) << i;
    EXPECT_NEAR(line.point2_edge_world.x, expected[i].edgePoint.x, 0.05f) << i;
    EXPECT_NEAR(line.point2_edge_world.y, expected[i].edgePoint.y, 0.05f) << i;
  }
}

// The factor is the screen's aspect over that of the 1080 x 1920 design, held at 1 when it would
// be smaller. For 1080 x 2400 the height form gives (2400/1080) / (1920/1080) = 1.25; for 1920 x
// 1080 the width form gives 1.7778 / 0.5625 = 3.16.
TEST(LV_ScreenAdaptToolTest, LengthsStretchOnlyForNarrowerOrShorterScreens) {
  const struct {
    const char* name;
    int w, h;
    float fromHeight, fromWidth;  // results for a length of 100
  } cases[] = {
      {"design size", 1080, 1920, 100.f, 100.f},
      {"tall phone", 1080, 2400, 125.f, 100.f},
      {"wider tablet", 1200, 1920, 100.f, 111.111115f},
      {"landscape", 1920, 1080, 100.f, 316.049377f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LV_ScreenAdaptTool::LengthFromHeight(100.f, c.w, c.h), c.fromHeight, 1e-3f) << c.name;
    EXPECT_NEAR(LV_ScreenAdaptTool::LengthFromWidth(100.f, c.w, c.h), c.fromWidth, 1e-3f) << c.name;
  }
}

// The first two screen sizes are picked to produce exact halves: 1080 x 2880 has a height factor
// of 1.5 and 1440 x 1024 a width factor of 2.5. Length 3 on the first becomes 4.5 and rounds down
// to 4, while length 5 becomes 7.5 and rounds up to 8.
TEST(LV_ScreenAdaptToolTest, IntegerFormsRoundHalvesToEven) {
  const struct {
    const char* name;
    int w, h, length, fromHeight, fromWidth;
  } cases[] = {
      {"1.5 x 1 = 1.5", 1080, 2880, 1, 2, 1},           {"1.5 x 3 = 4.5", 1080, 2880, 3, 4, 3},
      {"1.5 x 5 = 7.5", 1080, 2880, 5, 8, 5},           {"2.5 x 1 = 2.5", 1440, 1024, 1, 1, 2},
      {"2.5 x 3 = 7.5", 1440, 1024, 3, 3, 8},           {"2.5 x 5 = 12.5", 1440, 1024, 5, 5, 12},
      {"111.1 rounds down", 1200, 1920, 100, 100, 111}, {"125 exact", 1080, 2400, 100, 125, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LV_ScreenAdaptTool::LengthFromHeight(c.length, c.w, c.h), c.fromHeight) << c.name;
    EXPECT_EQ(LV_ScreenAdaptTool::LengthFromWidth(c.length, c.w, c.h), c.fromWidth) << c.name;
  }
}

class ScreenAdaptWorldTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(ScreenAdaptWorldTest, ScreenFormsReadTheScreenAndAnEmptyScreenLeavesLengths) {
  engine::ScreenTarget::SetSize(1080, 2400);
  EXPECT_FLOAT_EQ(LV_ScreenAdaptTool::LengthFromHeight(100.f), 125.f);
  EXPECT_EQ(LV_ScreenAdaptTool::LengthFromHeight(100), 125);
  engine::ScreenTarget::SetSize(1200, 1920);
  EXPECT_EQ(LV_ScreenAdaptTool::LengthFromWidth(100), 111);
  // A zero width or height gives no usable ratio, so the length comes back as it went in and a
  // warning is logged.
  EXPECT_FLOAT_EQ(LV_ScreenAdaptTool::LengthFromWidth(50.f, 0, 1920), 50.f);
  EXPECT_EQ(LV_ScreenAdaptTool::LengthFromHeight(50, 1080, 0), 50);
  EXPECT_TRUE(world.HasLog(engine::LogType::Warning, "has no aspect"));
}

// The scale is the screen's width/height over the design's, capped at 1. In the first row that is
// 0.5 / 1.7778 = 0.28125; in the second the screen is the wider one, so nothing shrinks.
TEST_F(ScreenAdaptWorldTest, ScalerShrinksOnceForScreensNarrowerThanItsDesign) {
  const struct {
    const char* name;
    int screenW, screenH, designW, designH;
    float scale;
  } cases[] = {
      {"portrait phone, landscape default design", 1080, 2160, 1920, 1080, 0.28125f},
      {"wider than the design", 2400, 1080, 1920, 1080, 1.f},
      {"tall phone, portrait design", 1080, 2400, 1080, 1920, 0.8f},
      {"exactly the design", 1080, 1920, 1080, 1920, 1.f},
  };
  for (const auto& c : cases) {
    engine::ScreenTarget::SetSize(c.screenW, c.screenH);
    SceneObject* o = SceneObject::Create(c.name);
    auto* scaler = o->AddComponent<ScreenAdaptScaler>();
    scaler->designWidth = c.designW;
    scaler->designHeight = c.designH;
    world.StepFrame();
    const Vector3 s = o->transform()->localScale();
    EXPECT_NEAR(s.x, c.scale, 1e-5f) << c.name;
    EXPECT_NEAR(s.y, c.scale, 1e-5f) << c.name;
    EXPECT_NEAR(s.z, c.scale, 1e-5f) << c.name;
    EXPECT_EQ(scaler->lastScreenWidth(), c.screenW) << c.name;
    EXPECT_EQ(scaler->lastScreenHeight(), c.screenH) << c.name;
    // Adapts once, when it starts: a later screen change leaves it.
    engine::ScreenTarget::SetSize(4000, 1000);
    world.StepFrames(2);
    EXPECT_NEAR(o->transform()->localScale().x, c.scale, 1e-5f) << c.name;
  }
}

// With a design height of 0 the scaler writes neither the scale nor the recorded screen size. The
// warning includes the object's name, which tells the user which object to correct.
TEST_F(ScreenAdaptWorldTest, ScalerWithAnEmptyDesignKeepsItsScale) {
  SceneObject* o = SceneObject::Create("Broken");
  o->transform()->SetLocalScale({2, 2, 2});
  auto* scaler = o->AddComponent<ScreenAdaptScaler>();
  scaler->designHeight = 0;
  world.StepFrame();
  EXPECT_EQ(o->transform()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(scaler->lastScreenWidth(), 0);
  EXPECT_TRUE(world.HasLog(engine::LogType::Warning, "ScreenAdaptScaler on \"Broken\""));
}

TEST_F(ScreenAdaptWorldTest, TemplatesCarryTheScalerWithItsDesignSize) {
  ASSERT_NE(engine::TypeRegistry::Find("ScreenAdaptScaler"), nullptr);  // registered by the ui layer at start-up
  engine::ScreenTarget::SetSize(1080, 2400);
  auto parsed = engine::Template::Parse(R"({"format": 1, "root": {"name": "Banner", "components": [
      {"type": "ScreenAdaptScaler", "fields": {"designWidth": 1080, "designHeight": 1920}}]}})",
                                        "test");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  SceneObject* banner = engine::Templates::Instantiate(**parsed, nullptr);
  ASSERT_NE(banner, nullptr);
  world.StepFrame();
  // (1080/2400) / (1080/1920) = 0.8. A 1920 x 1080 design would give about 0.253, so this also
  // proves that the template's fields arrive before the scaler starts.
  EXPECT_NEAR(banner->transform()->localScale().x, 0.8f, 1e-5f);
}

}  // namespace
