#include <gtest/gtest.h>

#include "app_shell/windows/LoadingCtr.h"
#include "app_shell/windows/LoadingProgressStep.h"
#include "app_shell/windows/PreloadingRoot.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(LoadingProgressStepTest, MovesTowardsTheTargetAndNeverBack) {
  struct Case {
    float current, target, delta, expected;
  };
  const Case cases[] = {
      {0.f, 30.f, 1.f / 60.f, 1.25f},  // 75 points a second
      {29.f, 30.f, 1.f / 60.f, 30.f},  // capped at the target
      {30.f, 30.f, 1.f / 60.f, 30.f},  // at the target: still
      {30.f, 10.f, 1.f / 60.f, 30.f},  // a lower target only stops it
      {50.f, 100.f, 0.f, 50.f},        // a paused frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_FLOAT_EQ(loading_progress::Step(c.current, c.target, c.delta), c.expected);
  }
}

// 0 to 100 at 75 points a second is 4/3 s: 80 frames at 60 fps, within one frame.
TEST(LoadingProgressStepTest, ZeroToFullTakesEightyFramesAtSixtyFps) {
  float shown = 0.f;
  int frames = 0;
  while (shown < 100.f && frames < 1000) {
    shown = loading_progress::Step(shown, 100.f, 1.f / 60.f);
    ++frames;
  }
  EXPECT_NEAR(frames, 80, 1);
  EXPECT_EQ(shown, 100.f);
}

struct Bar {
  LoadingCtr* ctr;
  engine::Image* fill;
  engine::Transform* cursor;
};

// The bar as the templates build it: a container holding the fill (its rect the bar's) and the cursor as siblings.
Bar MakeBar(float barCentreX, int width) {
  engine::SceneObject* root = engine::SceneObject::Create("LoadingBar");
  root->AddComponent<engine::RectTransform>()->set_size_delta({static_cast<float>(width), 28.f});
  engine::SceneObject* fill = engine::SceneObject::Create("Fill", root->transform());
  auto* fillRect = fill->AddComponent<engine::RectTransform>();
  fillRect->set_size_delta({static_cast<float>(width), 28.f});
  fillRect->set_anchored_position({barCentreX, 0.f});
  auto* image = fill->AddComponent<engine::Image>();
  image->set_type(engine::Image::Type::Filled);
  image->set_fill_method(engine::Image::FillMethod::Horizontal);
  engine::SceneObject* cursor = engine::SceneObject::Create("Cursor", root->transform());
  cursor->transform()->SetLocalPosition({5.f, 12.f, 3.f});
  auto* ctr = root->AddComponent<LoadingCtr>();
  ctr->m_percent = image;
  ctr->m_percetnRect = fillRect;
  ctr->m_cursorRect = cursor->transform();
  ctr->percentWidth = width;
  return {ctr, image, cursor->transform()};
}

TEST(LoadingCtrTest, CursorRidesOnTheFrontEdgeOfTheFill) {
  TestWorld world;
  struct Case {
    float barCentreX;
    float per;
    float cursorX;
    float fill;
  };
  const Case cases[] = {
      {0.f, 0.f, -233.5f, 0.f},   {0.f, 0.25f, -116.75f, 0.25f}, {0.f, 0.5f, 0.f, 0.5f},     {0.f, 1.f, 233.5f, 1.f},
      {0.f, -0.3f, -233.5f, 0.f}, {0.f, 1.7f, 233.5f, 1.f},      {100.f, 0.f, -133.5f, 0.f}, {100.f, 1.f, 333.5f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bar at " << c.barCentreX << ", " << c.per);
    Bar bar = MakeBar(c.barCentreX, LoadingCtr::kDefaultPercentWidth);
    world.StepFrame();  // the engine's start step resets the bar
    EXPECT_FLOAT_EQ(bar.cursor->localPosition().x, c.barCentreX - 233.5f);
    bar.ctr->SetPercent(c.per);
    EXPECT_FLOAT_EQ(bar.cursor->localPosition().x, c.cursorX);
    EXPECT_FLOAT_EQ(bar.cursor->localPosition().y, 12.f) << "y is kept";
    EXPECT_FLOAT_EQ(bar.cursor->localPosition().z, 0.f);
    EXPECT_FLOAT_EQ(bar.fill->fill_amount(), c.fill);
    bar.ctr->Reset();
    EXPECT_FLOAT_EQ(bar.cursor->localPosition().x, c.barCentreX - 233.5f);
    EXPECT_FLOAT_EQ(bar.fill->fill_amount(), 0.f);
  }
}

// The start step plays both effects and resets; a bar without its parts skips them.
TEST(LoadingCtrTest, StartPlaysBothEffectsAndABarWithoutPartsIsHarmless) {
  TestWorld world;
  Bar bar = MakeBar(0.f, 200);
  engine::SceneObject* head = engine::SceneObject::Create("Head", bar.fill->sceneObject()->transform());
  auto* headFx = head->AddComponent<engine::ParticleSystem>();
  headFx->playOnAwake = false;
  engine::SceneObject* dot = engine::SceneObject::Create("Dot", bar.cursor);
  auto* cursorFx = dot->AddComponent<engine::ParticleSystem>();
  cursorFx->playOnAwake = false;
  bar.ctr->m_particleHeadImg = headFx;
  bar.ctr->m_perticleCursor = cursorFx;
  bar.ctr->SetPercent(0.6f);
  bar.ctr->Start();
  EXPECT_TRUE(headFx->isPlaying());
  EXPECT_TRUE(cursorFx->isPlaying());
  EXPECT_FLOAT_EQ(bar.cursor->localPosition().x, -100.f);

  auto* bare = engine::SceneObject::Create("Bare")->AddComponent<LoadingCtr>();
  bare->Start();
  bare->SetPercent(0.5f);
  EXPECT_FLOAT_EQ(bare->begingPosX(), -233.5f);
}

// The rings turn clockwise at 40 and 30 degrees a second; each timer starts again after a full turn.
TEST(PreloadingRootTest, RingsTurnClockwiseAndTheirTimersWrap) {
  TestWorld world;
  engine::SceneObject* root = engine::SceneObject::Create("PreloadingRoot");
  auto* small = engine::SceneObject::Create("image_small", root->transform())->AddComponent<engine::Image>();
  auto* big = engine::SceneObject::Create("image_big", root->transform())->AddComponent<engine::Image>();
  auto* rings = root->AddComponent<PreloadingRoot>();
  rings->image_small = small;
  rings->image_big = big;
  world.StepFrames(60);
  EXPECT_NEAR(rings->rotateTime_small, 1.0, 0.02);
  const float smallZ = small->sceneObject()->transform()->localEulerAngles().z;
  const float bigZ = big->sceneObject()->transform()->localEulerAngles().z;
  // Clockwise is a negative z: 360 - a little under 40 (the last tween is still on its way).
  EXPECT_GT(smallZ, 360.f - 41.f);
  EXPECT_LT(smallZ, 360.f - 30.f);
  EXPECT_GT(bigZ, 360.f - 31.f);
  EXPECT_LT(bigZ, 360.f - 20.f);
  world.StepFrames(510);  // 9.5 s: the small ring's timer passed 9 s (360 degrees) and started again
  EXPECT_LT(rings->rotateTime_small, 0.6f);
  EXPECT_NEAR(rings->rotateTime_big, 9.5, 0.05) << "the big ring needs 12 s for its turn";
}

}  // namespace
