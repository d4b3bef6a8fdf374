#include "engine/fx/particle_sprites.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"

namespace engine {

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians: directions that never line up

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

void ParticleSprites::on_populate_mesh(UiMesh& mesh) {
  alive_ = 0;
  const ParticleSystem* ps = System();
  if (!ps || !ps->IsAlive(false) || count <= 0 || ps->startLifetime <= 0.f) {
    drawnAt_ = -1.f;
    return;
  }
  const float life = ps->startLifetime;
  const float emitTime = ps->duration > 0.f ? ps->duration : 0.f;
  // The emission clock stops when emission ends; the particles already out keep flying.
  const float clock = ps->time() - ps->startDelay;
  const float now = Now(*ps) - ps->startDelay;
  drawnAt_ = Now(*ps);
  const Vector4 uv = sprite() ? sprite()->uv() : Vector4{0, 0, 1, 1};
  const Color base = color();
  for (int i = 0; i < count; ++i) {
    float born = emitTime * static_cast<float>(i) / static_cast<float>(count);
    if (ps->looping && emitTime > 0.f && clock > emitTime) {
      // The latest emission of this particle that has happened.
      born += std::floor((clock - born) / emitTime) * emitTime;
    }
    if (born > clock) continue;  // not emitted yet (or emission ended before its turn)
    const float age = now - born;
    if (age < 0.f || age >= life) continue;
    const float t = age / life;
    const float angle = kGoldenAngle * static_cast<float>(i);
    const float distance = speed * age;
    const float half = size * (1.f - 0.5f * t) * 0.5f;
    const float x = std::cos(angle) * distance, y = std::sin(angle) * distance;
    Color c = base;
    c.a *= 1.f - t;
    mesh.add_rect(x - half, y - half, x + half, y + half, uv.x, uv.y, uv.z, uv.w, c.To32());
    ++alive_;
  }
}

}  // namespace engine
