/*
 * Runs the popup, slide, fly and pulse animations in simulated frames and compares scale, position
 * and alpha with values computed from the easing functions. Each test starts an animation, checks
 * what the call sets at once, then steps to chosen moments and to the end. Completion is observed
 * through one counter in the fixture, which the callbacks increase; tests that run several cases
 * reset it between them. All times are multiples of the fixed frame length, so an animation's end
 * falls on a known frame.
 */
#include "ui/LV_TweenTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "support/test_world.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;
using engine::SceneObject;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

// The durations and checkpoints below divide evenly by this step: 0.25 s is 5 frames and 0.3 s is
// 6. Another value could move the checks off the moments they name.
constexpr double kFrame = 0.05;

class LV_TweenToolTest : public ::testing::Test {
 public:
  void SetUp() override { world.SetFrameDelta(kFrame); }
  // The time scale is global and the pause test leaves it at 0, which would freeze the scaled
  // tweens of whichever test runs next.
  void TearDown() override { engine::Time::SetScale(1.0); }

  // Steps whole frames covering `seconds` (multiples of the frame).
  void Run(double seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  Transform* NewPanel(const std::string& name = "Root") { return SceneObject::Create(name)->transform(); }
  engine::Image* NewMask(float alpha) {
    auto* mask = SceneObject::Create("_WindowBg")->AddComponent<engine::Image>();
    mask->set_color({0, 0, 0, alpha});
    return mask;
  }
  // The callback captures the fixture, so callbacks from different animations add to the same
  // counter. A test that starts two expects 2.
  LV_TweenTool::Callback Count() {
    return [this] { ++calls; };
  }

  testing_support::TestWorld world;
  int calls = 0;
};

void ExpectScale(const Transform* t, Vector3 s, const char* what) {
  const Vector3 v = t->localScale();
  EXPECT_NEAR(v.x, s.x, 1e-4f) << what;
  EXPECT_NEAR(v.y, s.y, 1e-4f) << what;
  EXPECT_NEAR(v.z, s.z, 1e-4f) << what;
}

// Each preset must call back exactly once, on the frame its duration ends. With the time scale at
// 0, the rows marked unscaled still finish on time, while the others stay active and silent.
TEST_F(LV_TweenToolTest, PresetsEndOnTimeAndOnlyThePopupsRunWhilePaused) {
  using Start = std::function<Tween(LV_TweenToolTest&, Transform*, LV_TweenTool::Callback)>;
  const struct {
    const char* name;
    double duration;
    bool unscaled;
    Start start;
  } cases[] = {
      {"PopupOpen", 0.25, true, [](auto&, Transform* t, auto cb) { return LV_TweenTool::PopupOpen(t, cb); }},
      {"PopupOpen with mask", 0.25, true,
       [](auto& f, Transform* t, auto cb) { return LV_TweenTool::PopupOpen(t, f.NewMask(0), 0.8f, cb); }},
      {"PopupClose", 0.25, true, [](auto&, Transform* t, auto cb) { return LV_TweenTool::PopupClose(t, cb); }},
      {"PopupClose with mask", 0.25, true,
       [](auto& f, Transform* t, auto cb) { return LV_TweenTool::PopupClose(t, f.NewMask(0.6f), cb); }},
      {"PopupOpen2", 0.3, true, [](auto&, Transform* t, auto cb) { return LV_TweenTool::PopupOpen2(t, cb); }},
      {"PopupOpen2 with mask", 0.3, true,
       [](auto& f, Transform* t, auto cb) { return LV_TweenTool::PopupOpen2(t, f.NewMask(0), cb); }},
      {"PopupClose2", 0.3, true, [](auto&, Transform* t, auto cb) { return LV_TweenTool::PopupClose2(t, cb); }},
      {"PopupClose2 with mask", 0.3, true,
       [](auto& f, Transform* t, auto cb) { return LV_TweenTool::PopupClose2(t, f.NewMask(0.6f), cb); }},
      {"ScreenRightToCenter", 0.3, false,
       [](auto&, Transform* t, auto cb) { return LV_TweenTool::ScreenRightToCenter(t, cb); }},
      {"ScreenCenterToRight", 0.3, false,
       [](auto&, Transform* t, auto cb) { return LV_TweenTool::ScreenCenterToRight(t, cb); }},
      {"DoLocalPathToTargetPos", 1.0, false,
       [](auto&, Transform* t, auto cb) {
         return LV_TweenTool::DoLocalPathToTargetPos(t, {100, 50, 0}, Ease::Linear, cb);
       }},
      {"DoLocalPathToTargetPos1", 1.0, false,
       [](auto&, Transform* t, auto cb) {
         return LV_TweenTool::DoLocalPathToTargetPos1(t, {100, 0, 0}, Ease::Linear, cb);
       }},
      {"DoLocalPathToTargetPos2", 1.0, false,
       [](auto&, Transform* t, auto cb) {
         return LV_TweenTool::DoLocalPathToTargetPos2(t, {100, 0, 0}, Ease::Linear, cb);
       }},
      {"DoScaleEffect", 0.4, false,
       [](auto&, Transform* t, auto cb) { return LV_TweenTool::DoScaleEffect(t, 1.5f, cb); }},
  };
  // Scale 1 goes first so that its tweens have all finished. The scaled tweens started at 0 stay
  // alive, and in the opposite order they would resume and add to the shared counter during later
  // cases.
  for (const double timeScale : {1.0, 0.0}) {
    engine::Time::SetScale(timeScale);
    for (const auto& c : cases) {
      const std::string what = std::string(c.name) + " at time scale " + std::to_string(timeScale);
      calls = 0;
      Tween t = c.start(*this, NewPanel(), Count());
      EXPECT_TRUE(t.is_active()) << what;
      // Stops one frame before the end: for 0.25 s that is 4 frames without a call, and the fifth
      // must bring it.
      Run(c.duration - kFrame);
      EXPECT_EQ(calls, 0) << what << ": ended early";
      Run(kFrame);
      const bool runs = timeScale > 0 || c.unscaled;
      EXPECT_EQ(calls, runs ? 1 : 0) << what;
      Run(1.0);
      EXPECT_EQ(calls, runs ? 1 : 0) << what << ": called again or ran late";
      EXPECT_EQ(t.is_active(), !runs) << what;
    }
  }
}

// The scale runs from 0.7 to 1 over 0.25 s with an out-back ease, while the group and the mask
// fade in over the shorter 0.21 s. The mask begins at alpha 1 to show that the call itself resets
// it to 0 before any frame is stepped.
TEST_F(LV_TweenToolTest, PopupOpenGrowsFromSevenTenthsAndFadesToTheGivenAlpha) {
  Transform* bare = NewPanel("Bare");
  Transform* full = NewPanel("Full");
  auto* group = full->sceneObject()->AddComponent<engine::CanvasGroup>();
  engine::Image* mask = NewMask(1.f);
  LV_TweenTool::PopupOpen(bare, Count());
  LV_TweenTool::PopupOpen(full, mask, 0.8f, Count());
  ExpectScale(bare, {0.7f, 0.7f, 0.7f}, "set at once");
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(mask->color().a, 0.f);
  Run(0.1);
  const float k = 0.7f + 0.3f * EvaluateEase(Ease::OutBack, 0.1f / 0.25f);
  ExpectScale(bare, {k, k, k}, "out-back at 0.1 s");
  // Out-cubic at 0.1/0.21 is 1 - 0.524^3, about 0.856. The group ends at 1 and shows that value
  // directly; the mask ends at 0.8 and shows about 0.685.
  EXPECT_NEAR(group->alpha, EvaluateEase(Ease::OutCubic, 0.1f / 0.21f), 1e-4f);
  EXPECT_NEAR(mask->color().a, 0.8f * EvaluateEase(Ease::OutCubic, 0.1f / 0.21f), 1e-4f);
  Run(0.15);
  EXPECT_EQ(calls, 2);
  ExpectScale(bare, {1, 1, 1}, "end");
  ExpectScale(full, {1, 1, 1}, "end");
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_FLOAT_EQ(mask->color().a, 0.8f);

  // The two-argument form fades no mask.
  engine::Image* untouched = NewMask(0.3f);
  LV_TweenTool::PopupOpen(NewPanel(), Count());
  Run(0.25);
  EXPECT_FLOAT_EQ(untouched->color().a, 0.3f);
}

// The panel shrinks towards 0.85 over 0.25 s, and the fade fills only the last 0.17 s of it. Both
// alphas fade from the values they had, 0.5 and 0.6, not from 1.
TEST_F(LV_TweenToolTest, PopupCloseShrinksFadesLateAndLeavesTheScaleAtOne) {
  Transform* panel = NewPanel();
  auto* group = panel->sceneObject()->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  engine::Image* mask = NewMask(0.6f);
  LV_TweenTool::PopupClose(panel, mask, Count());
  Run(0.05);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);  // the fade waits until 0.08 s
  EXPECT_FLOAT_EQ(mask->color().a, 0.6f);
  Run(0.05);
  const float k = 1.f - 0.15f * EvaluateEase(Ease::InBack, 0.1f / 0.25f);
  ExpectScale(panel, {k, k, k}, "in-back at 0.1 s");
  Run(0.05);
  // At 0.15 s the fade has run for 0.15 - 0.08 = 0.07 s of its 0.17 s. In-cubic gives about 0.07
  // there, so 93 % of each starting alpha is left.
  const float left = 1.f - EvaluateEase(Ease::InCubic, 0.07f / 0.17f);
  EXPECT_NEAR(group->alpha, 0.5f * left, 1e-4f);
  EXPECT_NEAR(mask->color().a, 0.6f * left, 1e-4f);
  Run(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(mask->color().a, 0.f);
  ExpectScale(panel, {1, 1, 1}, "back at 1 after closing");
  LV_TweenTool::PopupOpen(panel, Count());
  ExpectScale(panel, {0.7f, 0.7f, 0.7f}, "the next open starts small again");
}

// The panel's own scale at the time of the call is the end value. The call activates the panel and
// sets its scale to zero; x and y then grow to 0.1 above the end value in 0.25 s and settle back
// in the last 0.05 s.
TEST_F(LV_TweenToolTest, PopupOpen2OvershootsSettlesAndFadesTheMaskToSixTenths) {
  const struct {
    const char* name;
    Vector3 endScale;
  } cases[] = {{"unit scale", {1, 1, 1}}, {"template scale", {2, 2, 0.5f}}};
  for (const auto& c : cases) {
    calls = 0;
    Transform* panel = NewPanel(c.name);
    panel->SetLocalScale(c.endScale);
    panel->sceneObject()->SetActive(false);
    engine::Image* mask = NewMask(1.f);
    LV_TweenTool::PopupOpen2(panel, mask, Count());
    EXPECT_TRUE(panel->sceneObject()->ActiveSelf()) << c.name;
    ExpectScale(panel, {0, 0, 0}, c.name);
    EXPECT_FLOAT_EQ(mask->color().a, 0.f) << c.name;
    Run(0.1);
    const float grow = EvaluateEase(engine::kDefaultTweenEase, 0.1f / 0.25f);
    // While growing, x and y start from 0 but z starts from 1. With an end scale of (2, 2, 0.5), x
    // heads for 2.1 and z goes from 1 down to 0.5 without overshoot.
    ExpectScale(panel, {(c.endScale.x + 0.1f) * grow, (c.endScale.y + 0.1f) * grow, 1.f + (c.endScale.z - 1.f) * grow},
                c.name);
    Run(0.15);
    ExpectScale(panel, {c.endScale.x + 0.1f, c.endScale.y + 0.1f, c.endScale.z}, c.name);
    EXPECT_EQ(calls, 0) << c.name;
    Run(0.05);
    ExpectScale(panel, c.endScale, c.name);
    EXPECT_NEAR(mask->color().a, 0.6f, 1e-5f) << c.name;  // whatever alpha the window asks for
    EXPECT_EQ(calls, 1) << c.name;
  }
}

// Closing swells x and y to 1.1 in the first 0.05 s, then shrinks the panel and fades the mask
// until 0.3 s. The final scale matters because PopupOpen2 takes the current scale as its target: a
// panel left shrunken would open to that size.
TEST_F(LV_TweenToolTest, PopupClose2HidesThePanelAtItsOwnScaleForTheNextOpen) {
  Transform* panel = NewPanel();
  engine::Image* mask = NewMask(0.6f);
  LV_TweenTool::PopupClose2(panel, mask, Count());
  Run(0.05);
  ExpectScale(panel, {1.1f, 1.1f, 1.f}, "swollen at 0.05 s");
  EXPECT_FLOAT_EQ(mask->color().a, 0.6f);
  Run(0.1);
  EXPECT_LT(mask->color().a, 0.6f);
  Run(0.15);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(mask->color().a, 0.f);
  EXPECT_FALSE(panel->sceneObject()->ActiveSelf());
  ExpectScale(panel, {1, 1, 1}, "restored");
  LV_TweenTool::PopupOpen2(panel, Count());
  Run(0.3);
  ExpectScale(panel, {1, 1, 1}, "the next open ends at the same scale");
  EXPECT_TRUE(panel->sceneObject()->ActiveSelf());
}

// One panel enters from a full canvas width on the right while the other leaves the same way. Both
// calls place x at once, so the 300 of the outgoing panel is replaced by 0, but its y of 40 is
// kept. After 0.1 s a third of the 0.3 s has passed.
TEST_F(LV_TweenToolTest, SlidesCrossTheCanvasWidth) {
  const float width = GameUtil::GetUICanvasSize().first;
  Transform* in = NewPanel("In");
  Transform* out = NewPanel("Out");
  out->SetLocalPosition({300, 40, 0});
  LV_TweenTool::ScreenRightToCenter(in, Count());
  LV_TweenTool::ScreenCenterToRight(out, Count());
  EXPECT_FLOAT_EQ(in->localPosition().x, width);
  EXPECT_FLOAT_EQ(out->localPosition().x, 0.f);
  Run(0.1);
  EXPECT_NEAR(in->localPosition().x, width * (1.f - EvaluateEase(engine::kDefaultTweenEase, 1.f / 3.f)), 0.01f);
  Run(0.2);
  EXPECT_FLOAT_EQ(in->localPosition().x, 0.f);
  EXPECT_FLOAT_EQ(out->localPosition().x, width);
  EXPECT_FLOAT_EQ(out->localPosition().y, 40.f);
  EXPECT_EQ(calls, 2);
}

// A path has five points, with the given ends at 0 and 4. The straight shape puts point 3 at 60 %
// of x and 30 % of y: (60, 15) on the way to (100, 50). The arcs circle the target, here with
// radius 100, and are lowered further, by 10 at point 1 and 30 at point 3. The middle points keep
// the start's z, so 3 and not 9.
TEST(LV_TweenToolPathTest, FlyPathsBuildTheirMiddlePoints) {
  const float c198 = std::cos(198.f * engine::mathf::kDeg2Rad), s198 = std::sin(198.f * engine::mathf::kDeg2Rad);
  const struct {
    const char* name;
    LV_TweenTool::FlyPathShape shape;
    Vector3 from, to, first, third;
  } cases[] = {
      {"straight: 60 % in x, 30 % in y",
       LV_TweenTool::FlyPathShape::Straight,
       {0, 0, 3},
       {100, 50, 9},
       {20, 5, 3},
       {60, 15, 3}},
      {"arc from the left",
       LV_TweenTool::FlyPathShape::ArcFromLeft,
       {0, 0, 0},
       {100, 0, 0},
       {100 + 100 * c198, 100 * s198 - 10, 0},
       {100 + 100 * std::cos(234.f * engine::mathf::kDeg2Rad), 100 * std::sin(234.f * engine::mathf::kDeg2Rad) - 30,
        0}},
      {"arc from the right",
       LV_TweenTool::FlyPathShape::ArcFromRight,
       {0, 0, 0},
       {100, 0, 0},
       {100 + 100 * std::cos(342.f * engine::mathf::kDeg2Rad), 100 * std::sin(342.f * engine::mathf::kDeg2Rad) - 10, 0},
       {100 + 100 * std::cos(306.f * engine::mathf::kDeg2Rad), 100 * std::sin(306.f * engine::mathf::kDeg2Rad) - 30,
        0}},
  };
  for (const auto& c : cases) {
    const auto p = LV_TweenTool::FlyPath(c.shape, c.from, c.to);
    EXPECT_EQ(p[0], c.from) << c.name;
    EXPECT_EQ(p[4], c.to) << c.name;
    for (const auto& [got, want] : {std::pair{p[1], c.first}, std::pair{p[3], c.third}}) {
      EXPECT_NEAR(got.x, want.x, 1e-3f) << c.name;
      EXPECT_NEAR(got.y, want.y, 1e-3f) << c.name;
      EXPECT_FLOAT_EQ(got.z, c.from.z) << c.name;
    }
    if (c.shape != LV_TweenTool::FlyPathShape::Straight) {
      for (int i = 1; i <= 3; ++i) EXPECT_LT(p[static_cast<size_t>(i)].y, c.from.y) << c.name << " point " << i;
    }
  }
  // Plain numbers check the formula used in the table: 100 + 100 * cos(198°) is about 4.9, and 100
  // * sin(198°) - 10 is about -40.9.
  const auto left = LV_TweenTool::FlyPath(LV_TweenTool::FlyPathShape::ArcFromLeft, {0, 0, 0}, {100, 0, 0});
  EXPECT_NEAR(left[1].x, 4.9f, 0.05f);
  EXPECT_NEAR(left[1].y, -40.9f, 0.05f);
}

// The icon drops to half its scale at once, grows back by 0.2 s and then flies until 1 s. The
// factors apply to its own scale of 2, so it starts at 1 and ends at 0.8 * 2 = 1.6.
TEST_F(LV_TweenToolTest, FlyToGrowsFliesShrinksAndFades) {
  Transform* icon = NewPanel("HintIcon");
  icon->SetLocalScale({2, 2, 2});
  auto* image = icon->sceneObject()->AddComponent<engine::Image>();
  LV_TweenTool::DoLocalPathToTargetPos1(icon, {100, 0, 0}, Ease::Linear, Count());
  ExpectScale(icon, {1, 1, 1}, "half size at the start");
  Run(0.2);
  ExpectScale(icon, {2, 2, 2}, "grown back at 0.2 s");
  EXPECT_EQ(icon->localPosition(), (Vector3{0, 0, 0}));  // the flight starts at 0.2 s
  Run(0.4);
  EXPECT_LT(icon->localPosition().y, 0.f);  // the arc dips below the start
  Run(0.4);
  EXPECT_NEAR(icon->localPosition().x, 100.f, 1e-3f);
  EXPECT_NEAR(icon->localPosition().y, 0.f, 1e-3f);
  ExpectScale(icon, {1.6f, 1.6f, 1.6f}, "0.8 of the end scale");
  EXPECT_NEAR(image->color().a, 0.6f, 1e-5f);
  EXPECT_EQ(calls, 1);
}

TEST_F(LV_TweenToolTest, ScaleEffectPulsesAndComesBack) {
  Transform* t = NewPanel();
  t->SetLocalScale({1, 2, 1});
  LV_TweenTool::DoScaleEffect(t, 1.5f, Count());
  Run(0.2);
  ExpectScale(t, {1.5f, 3, 1.5f}, "peak");
  Run(0.2);
  ExpectScale(t, {1, 2, 1}, "back");
  EXPECT_EQ(calls, 1);
}

// The callback is the caller's signal to carry on, so a call without a panel must still give it,
// before returning and exactly once. A sequence that is killed, or whose panel is destroyed, stays
// silent instead.
TEST_F(LV_TweenToolTest, FaultsNeverCrashAndNeverLoseTheEnd) {
  // No panel: nothing to animate, but the caller hears the end at once.
  const std::vector<std::function<Tween(LV_TweenTool::Callback)>> nullPanel = {
      [](auto cb) { return LV_TweenTool::PopupOpen(nullptr, cb); },
      [](auto cb) { return LV_TweenTool::PopupClose(nullptr, nullptr, cb); },
      [](auto cb) { return LV_TweenTool::PopupOpen2(nullptr, cb); },
      [](auto cb) { return LV_TweenTool::PopupClose2(nullptr, cb); },
      [](auto cb) { return LV_TweenTool::ScreenRightToCenter(nullptr, cb); },
      [](auto cb) { return LV_TweenTool::ScreenCenterToRight(nullptr, cb); },
      [](auto cb) { return LV_TweenTool::DoLocalPathToTargetPos(nullptr, {}, Ease::Linear, cb); },
      [](auto cb) { return LV_TweenTool::DoLocalPathToTargetPos2(nullptr, {}, Ease::Linear, cb); },
      [](auto cb) { return LV_TweenTool::DoScaleEffect(nullptr, 2.f, cb); },
  };
  for (size_t i = 0; i < nullPanel.size(); ++i) {
    calls = 0;
    EXPECT_FALSE(nullPanel[i](Count()).is_active()) << i;
    EXPECT_EQ(calls, 1) << i;
  }
  EXPECT_TRUE(world.HasLog(engine::LogType::Warning, "no transform to animate"));

  // No callback and no mask.
  Transform* quiet = NewPanel("Quiet");
  Tween q = LV_TweenTool::PopupOpen2(quiet, nullptr, nullptr);
  Run(0.3);
  EXPECT_FALSE(q.is_active());
  ExpectScale(quiet, {1, 1, 1}, "no callback");

  // The panel destroyed mid-animation: the sequence dies with it and never calls back.
  calls = 0;
  Transform* doomed = NewPanel("Doomed");
  engine::Image* mask = NewMask(0.f);
  Tween d = LV_TweenTool::PopupClose2(doomed, mask, Count());
  Run(0.1);
  engine::Destroy(doomed->sceneObject());
  // Runs well past the 0.3 s duration, so a late callback would be counted too.
  Run(0.5);
  EXPECT_FALSE(d.is_active());
  EXPECT_EQ(calls, 0);

  // The mask destroyed mid-animation: the panel's animation finishes.
  Transform* kept = NewPanel("Kept");
  engine::Image* goneMask = NewMask(0.f);
  LV_TweenTool::PopupOpen(kept, goneMask, 0.6f, Count());
  Run(0.1);
  // The mask is only an extra target of the sequence: losing it must stop neither the panel's
  // scaling nor the callback.
  engine::Destroy(goneMask->sceneObject());
  Run(0.2);
  EXPECT_EQ(calls, 1);
  ExpectScale(kept, {1, 1, 1}, "finished without its mask");

  // A window that goes away kills its panel's sequence by target.
  calls = 0;
  Transform* killed = NewPanel("Killed");
  Tween k = LV_TweenTool::PopupOpen2(killed, Count());
  Run(0.1);
  // The panel is the target under which the sequence is registered, and the count of 1 shows that
  // the whole sequence is killed as one tween.
  EXPECT_EQ(engine::tweens::kill(killed), 1);
  Run(0.5);
  EXPECT_FALSE(k.is_active());
  EXPECT_EQ(calls, 0);
}

}  // namespace
