#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/particle_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

using Particles = std::vector<ParticleEmitter::Particle>;

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(ParticleEmitter, ASeededBurstIsTheSameOnEveryRunAndAnotherSeedDiffers) {
  ParticleEmitter e;
  e.burst = 20;
  e.seed = 7;
  Particles a, b, c;
  e.Evaluate(0.4f, a);
  e.Evaluate(0.4f, b);
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].travel.x, b[i].travel.x);
    EXPECT_EQ(a[i].travel.z, b[i].travel.z);
  }
  e.seed = 8;
  e.Evaluate(0.4f, c);
  int moved = 0;
  for (std::size_t i = 0; i < a.size(); ++i) moved += a[i].travel.x != c[i].travel.x;
  EXPECT_GT(moved, 15);
  // Neighbouring particles do not line up: the burst spreads round the axis.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const auto& p : a)
    minX = std::min(minX, p.travel.x), maxX = std::max(maxX, p.travel.x), minZ = std::min(minZ, p.travel.z),
    maxZ = std::max(maxZ, p.travel.z);
  EXPECT_LT(minX, 0);
  EXPECT_GT(maxX, 0);
  EXPECT_LT(minZ, 0);
  EXPECT_GT(maxZ, 0);
}

// A flat emitter (the canvas's) keeps every direction in its xy plane within the cone on either side of +y; with a
// loop each particle is shown at its latest birth; births stop where the emission ended, the particles fly on.
TEST(ParticleEmitter, FlatLoopingAndEndedEmissionsKeepTheirRules) {
  for (float cone : {40.f, 180.f}) {
    SCOPED_TRACE(cone);
    ParticleEmitter e;
    e.burst = 200;
    e.maxParticles = 200;
    e.flat = true;
    e.coneAngle = cone;
    e.speedJitter = 0;
    e.gravity = {0, 0, 0};
    Particles out;
    e.Evaluate(0.5f, out);
    ASSERT_EQ(out.size(), 200u);
    float widest = 0;
    for (const auto& p : out) {
      EXPECT_EQ(p.travel.z, 0.f);
      const float angle = std::fabs(std::atan2(p.travel.x, p.travel.y)) * 57.29578f;
      EXPECT_LE(angle, cone + 0.01f);
      widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, cone * 0.9f) << "the directions fill the cone";
  }
  ParticleEmitter loop;
  loop.burst = 1;
  loop.rate = 10;  // births at 0, 0.1, ... 0.9
  loop.emitFor = 0.95f;
  loop.lifetime = 1.5f;
  loop.loopEvery = 1.0f;
  Particles out;
  loop.Evaluate(3.25f, out);
  ASSERT_EQ(out.size(), 10u) << "every particle shown once, at its latest birth";
  for (const auto& p : out) EXPECT_LT(p.age, 1.0f);
  // The emission ended at 2.05: births after it do not happen, the ones before fly on.
  loop.Evaluate(2.55f, 2.05f, out);
  std::vector<float> ages;
  for (const auto& p : out) ages.push_back(p.age);
  ASSERT_EQ(ages.size(), 10u);
  EXPECT_NEAR(*std::min_element(ages.begin(), ages.end()), 0.55f, 1e-4f) << "the last birth was at 2.0";
  EXPECT_NEAR(*std::max_element(ages.begin(), ages.end()), 1.45f, 1e-4f) << "from 1.1, the earlier ones";
}

// Each particle flies within the cone at its jittered speed, falls by gravity, and grows and fades linearly.
TEST(ParticleEmitter, ABurstKeepsToItsConeSpeedGravityAndOverLifeCurves) {
  ParticleEmitter e;
  e.burst = 64;
  e.coneAngle = 25;
  e.speed = 2;
  e.speedJitter = 0.25f;
  e.lifetime = 2;
  e.startSize = 0.4f, e.endSize = 0.2f;
  e.startAlpha = 1, e.endAlpha = 0;
  e.gravity = {0, -4, 0};
  Particles ps;
  e.Evaluate(1.0f, ps);
  ASSERT_EQ(ps.size(), 64u);
  const float cosCone = std::cos(25.0f * 3.14159265f / 180.0f);
  for (const auto& p : ps) {
    const float d = Length(p.travel);
    EXPECT_GE(d, 2 * 0.75f - 1e-4f);
    EXPECT_LE(d, 2 * 1.25f + 1e-4f);
    EXPECT_GE(p.travel.y / d, cosCone - 1e-4f);
    EXPECT_NEAR(p.fall.y, -2.0f, 1e-5f);  // 0.5 * 4 * 1^2
    EXPECT_NEAR(p.size, 0.3f, 1e-5f);
    EXPECT_NEAR(p.alpha, 0.5f, 1e-5f);
    const Vector3 reach = e.Reach();
    EXPECT_LE(std::fabs(p.travel.y + p.fall.y), reach.y);
  }
}

TEST(ParticleEmitter, ParticlesLiveTheirLifetimeAndTheRateAddsMoreOverItsTime) {
  ParticleEmitter e;
  e.burst = 5;
  e.rate = 10;
  e.emitFor = 1;
  e.lifetime = 0.5f;
  const struct {
    float time;
    std::size_t alive;
  } cases[] = {
      {-0.1f, 0},  // before the start
      {0.0f, 5},   // the burst
      {0.25f, 7},  // burst + those born at 0.1 and 0.2
      {0.55f, 5},  // the burst gone; born 0.1 .. 0.5 left
      {1.25f, 3},  // the last born at 0.8, 0.9, 1.0
      {1.6f, 0},   // all gone
  };
  Particles ps;
  for (const auto& c : cases) {
    e.Evaluate(c.time, ps);
    EXPECT_EQ(ps.size(), c.alive) << c.time;
  }
  e.maxParticles = 3;
  e.Evaluate(0.0f, ps);
  EXPECT_EQ(ps.size(), 3u) << "never more than maxParticles";
  e.lifetime = 0;
  e.Evaluate(0.0f, ps);
  EXPECT_TRUE(ps.empty()) << "a lifetime of zero shows nothing";
}

// In the world the renderer draws the system's particles facing the camera while they live, and nothing after.
TEST(ParticleRendererTest, DrawsTheBurstWhileItLivesAndNothingOnceItIsOver) {
  testing_support::TestWorld world;
  world.SetFrameDelta(0.05);
  auto target = RenderTarget::Create(32, 32, 24);
  SceneObject* c = SceneObject::Create("camera");
  c->transform()->SetPosition({0, 0, -5});
  auto* cam = c->AddComponent<Camera>();
  cam->targetTexture = target;
  cam->backgroundColor = {0, 0, 0, 1};
  SceneObject* o = SceneObject::Create("burst");
  o->transform()->SetLocalEulerAngles({-90, 0, 0});  // the cone's axis towards the camera
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.2f;
  ps->startLifetime = 0.6f;
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  auto* r = o->AddComponent<ParticleRenderer>();
  r->emitter.burst = 30;
  r->emitter.lifetime = 0.6f;
  r->emitter.speed = 1;
  r->emitter.gravity = {0, 0, 0};
  r->emitter.startSize = r->emitter.endSize = 1.5f;  // about 9 pixels across at the camera's distance
  auto white = Texture2D::Create(2, 2, TextureFormat::RGBA32);
  white->SetPixels32(std::vector<Color32>(4, Color32{255, 255, 255, 255}));
  white->Apply();
  auto m = Material::Create("Engine/Particle");
  m->SetMainTexture(white);
  r->SetSharedMaterial(m);
  auto lit = [&] {
    cam->Render();
    const TextureImage img = target->deviceImage();
    int n = 0;
    for (int i = 0; i < 32 * 32; ++i) n += img.data[i * 4 + 1] > 0;
    return n;
  };
  EXPECT_EQ(lit(), 0) << "not played yet";
  EXPECT_TRUE(r->Current().empty());
  ps->Play();
  world.StepFrames(4);
  EXPECT_EQ(r->Current().size(), 30u);
  EXPECT_GT(lit(), 20);
  world.StepFrames(12);
  EXPECT_TRUE(r->Current().empty());
  EXPECT_EQ(lit(), 0) << "the burst is over";
}

}  // namespace
}  // namespace engine
