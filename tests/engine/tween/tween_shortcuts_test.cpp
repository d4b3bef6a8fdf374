/*
 * Runs the tween shortcuts on real scene objects and checks what they write to their targets. A
 * test starts tweens, steps the test world by frames of fixed length, then reads the target's
 * properties. Most set a linear ease, so the expected value is the plain fraction of time passed.
 * The rest covers the end of a tween: a destroyed target, a kill by target, a null target and a
 * stopped time scale.
 */
#include "engine/tween/tween_shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/test_world.h"

namespace engine {
namespace {

class TweenShortcutsTest : public ::testing::Test {
 protected:
  // Frames of 0.1 s make five steps half of a one-second tween.
  void SetUp() override { world.SetFrameDelta(0.1); }
  testing_support::TestWorld world;
};

TEST_F(TweenShortcutsTest, ShortcutsDriveTheirTargets) {
  SceneObject* o = SceneObject::Create("o");
  RectTransform* rt = EnsureRectTransform(o);
  auto* img = o->AddComponent<Image>();
  auto* group = o->AddComponent<CanvasGroup>();
  tweens::local_move(o->transform(), {10, 20, 0}, 1.f).set_ease(Ease::Linear);
  tweens::scale(o->transform(), 2.f, 1.f).set_ease(Ease::Linear);
  tweens::fade(img, 0.f, 1.f).set_ease(Ease::Linear);
  tweens::fade(group, 0.5f, 1.f).set_ease(Ease::Linear);
  tweens::fill_amount(img, 0.f, 1.f).set_ease(Ease::Linear);
  tweens::size_delta(rt, {300, 100}, 1.f).set_ease(Ease::Linear);
  world.StepFrames(5);
  EXPECT_NEAR(o->transform()->localPosition().x, 5.f, 1e-4f);
  EXPECT_NEAR(o->transform()->localScale().y, 1.5f, 1e-4f);
  EXPECT_NEAR(img->color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.75f, 1e-4f);
  EXPECT_NEAR(img->fill_amount(), 0.5f, 1e-4f);
  // Tweens start from the target's current value: a width of 100 on the way to 300 is 200 at half
  // time.
  EXPECT_NEAR(rt->size_delta().x, 200.f, 1e-3f);
}

TEST_F(TweenShortcutsTest, RotationTakesTheShortestArc) {
  SceneObject* o = SceneObject::Create("o");
  o->transform()->SetLocalEulerAngles({0, 0, 350});
  tweens::local_rotate(o->transform(), {0, 0, 10}, 1.f).set_ease(Ease::Linear);
  world.StepFrames(5);
  const float z = o->transform()->localEulerAngles().z;
  // From 350 to 10 the short way is 20 degrees up through 360, so half time is at 0. The angle may
  // read just below 360, so values over 180 are folded to negatives first.
  EXPECT_NEAR(z < 180.f ? z : z - 360.f, 0.f, 0.01f);  // through 0, not back through 180
}

TEST_F(TweenShortcutsTest, DestroyingTheTargetKillsTheTweenBeforeItWritesAgain) {
  SceneObject* o = SceneObject::Create("o");
  std::vector<std::string> log;
  Tween t =
      tweens::local_move_x(o->transform(), 100.f, 1.f).on_complete([&] { log.push_back("complete"); }).on_kill([&] {
        log.push_back("kill");
      });
  world.StepFrames(2);
  EXPECT_TRUE(tweens::is_tweening(o->transform()));
  Destroy(o);
  world.StepFrames(2);
  EXPECT_FALSE(t.is_active());
  // The kill callback runs once and the completion callback does not, since the tween was cut off
  // after 0.2 s.
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenShortcutsTest, KillByTargetAndNullTargetsAreInert) {
  SceneObject* o = SceneObject::Create("o");
  tweens::local_move_y(o->transform(), 10.f, 1.f);
  tweens::scale_x(o->transform(), 3.f, 1.f);
  // Passing true finishes the tweens before they are killed, so both targets hold their end values
  // without a single frame. The result is the number killed.
  EXPECT_EQ(tweens::kill(o->transform(), true), 2);
  EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 10.f);
  EXPECT_FLOAT_EQ(o->transform()->localScale().x, 3.f);
  EXPECT_FALSE(tweens::scale(nullptr, 1.f, 1.f).is_active());
}

TEST_F(TweenShortcutsTest, LocalPathPassesThroughItsPoints) {
  SceneObject* o = SceneObject::Create("o");
  // The path starts at the object's own position, giving two legs of length 10, so half time falls
  // on the corner (10, 0).
  tweens::local_path(o->transform(), {{10, 0, 0}, {10, 10, 0}}, 1.f, PathType::Linear).set_ease(Ease::Linear);
  world.StepFrames(5);
  EXPECT_NEAR(o->transform()->localPosition().x, 10.f, 1e-3f);
  EXPECT_NEAR(o->transform()->localPosition().y, 0.f, 1e-3f);
  world.StepFrames(5);
  EXPECT_NEAR(o->transform()->localPosition().y, 10.f, 1e-3f);
}

TEST_F(TweenShortcutsTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  SceneObject* o = SceneObject::Create("o");
  tweens::local_move_x(o->transform(), 10.f, 1.f).set_ease(Ease::Linear).set_unscaled();
  tweens::scale_x(o->transform(), 2.f, 1.f);
  Time::SetScale(0.0);
  // Twelve frames are 1.2 s of unscaled time, enough to finish the first tween, while the scaled
  // one gets no time and stays at 1.
  world.StepFrames(12);
  EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 10.f);
  EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.f);
}

}  // namespace
}  // namespace engine
