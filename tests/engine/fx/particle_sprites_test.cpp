#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/fx/particle_sprites.h"
#include "engine/fx/particle_system.h"
#include "support/test_world.h"

namespace {

// A burst drawn as sprites: nothing before it plays, particles flying out and fading while it runs, and nothing
// once the last one's lifetime is over.
TEST(ParticleSpritesTest, ABurstIsDrawnWhileItsParticlesLive) {
  testing_support::TestWorld world;
  world.SetFrameDelta(0.02);
  engine::SceneObject* o = engine::SceneObject::Create("Burst");
  o->AddComponent<engine::RectTransform>();
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.5f;
  ps->startLifetime = 1.f;
  ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);  // it played on its creation
  auto* sprites = o->AddComponent<engine::ParticleSprites>();
  sprites->count = 10;
  struct Sample {
    int frames;  // of 0.02 s after Play
    int alive;   // born every 0.05 s over the first 0.5 s, each for 1 s
  };
  EXPECT_TRUE(sprites->mesh().empty());
  ps->Play();
  const Sample samples[] = {{0, 1}, {13, 6}, {30, 10}, {66, 3}, {80, 0}};
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frames);
    world.StepFrames(s.frames - frame);
    frame = s.frames;
    (void)sprites->mesh();
    EXPECT_EQ(sprites->aliveCount(), s.alive);
    EXPECT_EQ(sprites->mesh().indices.size(), static_cast<size_t>(6 * s.alive));
  }
}

}  // namespace
