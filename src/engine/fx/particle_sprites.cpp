#include "engine/fx/particle_sprites.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"

namespace engine {

namespace {

// The particles' clock: the system's own while it plays; a stopped system's clock stands, its particles fly on.
float Now(const ParticleSystem& ps) { return ps.isStopped() ? ps.time() + ps.secondsSinceEmissionEnded() : ps.time(); }

}  // namespace

ParticleSystem* ParticleSprites::System() const { return sceneObject()->GetComponent<ParticleSystem>(); }

bool ParticleSprites::mesh_stale() {
  const ParticleSystem* ps = System();
  const float now = ps ? Now(*ps) : -1.f;
  // While particles fly every frame is new; once none are left, one last empty mesh.
  if (ps && ps->IsAlive(false)) return now != drawnAt_;
  return alive_ > 0;
}

ParticleEmitter ParticleSprites::Emitter(const ParticleSystem& ps, int count, float speed, float size) {
  ParticleEmitter e;
  const float emitTime = ps.duration > 0.f ? ps.duration : 0.f;
  e.maxParticles = count;
  if (emitTime > 0.f && count > 1) {
    // Particle i is born at i * emitTime / count: the first at once, the others at the rate.
    e.burst = 1;
    e.rate = static_cast<float>(count) / emitTime;
    e.emitFor = (static_cast<float>(count) - 0.5f) / e.rate;
  } else {
    e.burst = count;
  }
  e.loopEvery = ps.looping ? emitTime : 0.f;
  e.lifetime = ps.startLifetime;
  e.speed = speed;
  e.speedJitter = 0.f;
  e.flat = true;
  e.coneAngle = 180.f;
  e.startSize = size;
  e.endSize = size * 0.5f;
  e.startAlpha = 1.f;
  e.endAlpha = 0.f;
  e.gravity = {0, 0, 0};
  return e;
}

void ParticleSprites::on_populate_mesh(UiMesh& mesh) {
  alive_ = 0;
  const ParticleSystem* ps = System();
  if (!ps || !ps->IsAlive(false) || count <= 0 || ps->startLifetime <= 0.f) {
    drawnAt_ = -1.f;
    return;
  }
  // The emission clock stops when emission ends; the particles already out keep flying.
  const float clock = ps->time() - ps->startDelay;
  const float now = Now(*ps) - ps->startDelay;
  drawnAt_ = Now(*ps);
  Emitter(*ps, count, speed, size).Evaluate(now, clock, particles_);
  const Vector4 uv = sprite() ? sprite()->uv() : Vector4{0, 0, 1, 1};
  const Color base = color();
  for (const ParticleEmitter::Particle& p : particles_) {
    const float half = p.size * 0.5f;
    const float x = p.travel.x, y = p.travel.y;
    Color c = base;
    c.a *= p.alpha;
    mesh.add_rect(x - half, y - half, x + half, y + half, uv.x, uv.y, uv.z, uv.w, c.To32());
    ++alive_;
  }
}

}  // namespace engine
