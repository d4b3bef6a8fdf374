/*
 * Compares the easing curves with known values, at sample points inside the range and at both
 * ends. The curves are pure functions of time and an optional overshoot, so the tests need no
 * set-up and no order.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One sample: the curve, the time from 0 to 1, and the value expected there.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Reference values of the standard equations (back overshoot 1.70158, elastic amplitude 1.70158 period 0.3).
TEST(Ease, MatchesTheStandardCurvesAtSamplePoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::OutElastic, 0.5f, 0.9783663f},
      {Ease::InElastic, 0.25f, -0.0055243f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
  }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, which relies on the values running without gaps from Linear to
  // InOutBounce. An ease placed outside that range is not checked here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.f), 0.f, 1e-5f) << e;
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.f), 1.f, 1e-5f) << e;
  }
}

TEST(Ease, BackOvershootIsAdjustable) {
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InBack, 0.5f, 0.f), 0.125f);  // no overshoot = cubic
  // InBack is t * t * ((s + 1) * t - s). At t = 0.5 an overshoot of 3 gives 0.25 * (2 - 3) =
  // -0.25, and the default gives about -0.088, so more overshoot dips lower.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.5f, 3.f), EvaluateEase(Ease::InBack, 0.5f));
}

TEST(Ease, DefaultsAreOutQuadForTweensAndLinearForSequences) {
  // Callers that set no ease depend on these two values, so changing one alters the motion of
  // existing tweens.
  EXPECT_EQ(kDefaultTweenEase, Ease::OutQuad);
  EXPECT_EQ(kDefaultSequenceEase, Ease::Linear);
}

}  // namespace
}  // namespace engine
