#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/canvas/ui_mesh.h"
#include "engine/fx/particle_emitter.h"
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

// The canvas particles are the shared emitter's, flat on the canvas: each quad sits where the emitter puts its
// particle, with its size and fade; a looping system keeps all of them alive, each at its latest birth.
TEST(ParticleSpritesTest, TheQuadsAreTheSharedEmittersParticles) {
  testing_support::TestWorld world;
  world.SetFrameDelta(0.02);
  engine::SceneObject* o = engine::SceneObject::Create("Burst");
  o->AddComponent<engine::RectTransform>();
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->looping = true;
  ps->duration = 0.5f;
  ps->startLifetime = 0.5f;
  auto* sprites = o->AddComponent<engine::ParticleSprites>();
  sprites->count = 8;
  sprites->speed = 300.f;
  sprites->size = 40.f;
  ps->Play();
  world.StepFrames(60);  // 1.2 s: the loop has begun again twice
  const engine::UiMesh& mesh = sprites->mesh();
  std::vector<engine::ParticleEmitter::Particle> expected;
  engine::ParticleSprites::Emitter(*ps, 8, 300.f, 40.f).Evaluate(ps->time() - ps->startDelay, expected);
  ASSERT_EQ(sprites->aliveCount(), static_cast<int>(expected.size()));
  EXPECT_GE(expected.size(), 7u) << "a loop as long as the lifetime keeps nearly all alive";
  ASSERT_EQ(mesh.vertices.size(), 4 * expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::ParticleEmitter::Particle& p = expected[i];
    EXPECT_LT(p.age, 0.5f);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int k = 0; k < 4; ++k) {
      const auto& v = mesh.vertices[4 * i + static_cast<std::size_t>(k)];
      minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, p.travel.x, 0.01f);
    EXPECT_NEAR((minY + maxY) * 0.5f, p.travel.y, 0.01f);
    EXPECT_NEAR(maxX - minX, 40.f * (1.f - 0.5f * p.age / 0.5f), 0.01f) << "shrinks to half over its life";
    EXPECT_NEAR(std::hypot(p.travel.x, p.travel.y), 300.f * p.age, 0.05f) << "flies at its speed";
  }
}

}  // namespace
