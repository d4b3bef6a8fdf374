/*
 * Draws the particles of the system on the same object as camera-facing quads. Draw asks Current
 * for the particles at the system's clock, builds six vertices for each, and rasterises the whole
 * list once per shader pass. particles_ is a buffer refilled by each call to Current.
 */
#include "engine/fx/particle_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"

namespace engine {

ParticleSystem* ParticleRenderer::System() const { return sceneObject()->GetComponent<ParticleSystem>(); }

const std::vector<ParticleEmitter::Particle>& ParticleRenderer::Current() {
  particles_.clear();
  const ParticleSystem* ps = System();
  if (!ps || ps->isStopped() || !ps->IsAlive(false)) return particles_;
  // The emitter's time starts after the delay; during the delay it is negative and Evaluate
  // returns no particles.
  emitter.Evaluate(ps->time() - ps->startDelay, particles_);
  return particles_;
}

Bounds ParticleRenderer::bounds() const {
  const Vector3 reach = emitter.Reach();
  // Reach is a half-size, so it is doubled to give the full one.
  return Bounds(transform()->position(), reach * 2.0f);
}

void ParticleRenderer::Draw(const Camera& camera) {
  const MaterialPtr& material = sharedMaterial();
  // Current() refills particles_, which the rest of this method reads, so it must run before the
  // buffer is sized.
  if (!material || !material->shader() || Current().empty()) return;
  const Transform* t = transform();
  const Vector3 origin = t->position();
  const Quaternion rotation = t->rotation();
  const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  const Matrix4x4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
  RenderTarget& target = camera.targetTexture ? *camera.targetTexture : ScreenTarget::Get();
  const Shader& shader = *material->shader();
  const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  // One buffer serves all passes: each pass overwrites every vertex, particle 2 filling slots 12
  // to 17.
  std::vector<RasterVertex> tris(particles_.size() * 6);
  for (int p = 0; p < shader.passCount(); ++p) {
    // The pass is copied, so the change to its depth test doesn't reach the shared shader.
    ShaderPass pass = shader.pass(p);
    pass.depthTestBlended = true;
    DrawUniforms uniforms;
    shader.bind()(MaterialView(material.get()), uniforms);
    for (std::size_t k = 0; k < particles_.size(); ++k) {
      const ParticleEmitter::Particle& q = particles_[k];
      // Travel is in the object's frame and is rotated; the fall is already in world space and is
      // added as it is.
      const Vector3 centre = origin + rotation * q.travel + q.fall;
      for (int i = 0; i < 6; ++i) {
        const float* c = corners[order[i]];
        const Vector3 at = centre + right * (c[0] * q.size) + up * (c[1] * q.size);
        VertexIn v;
        v.position[0] = at.x, v.position[1] = at.y, v.position[2] = at.z;
        v.u = uvs[order[i]][0], v.v = uvs[order[i]][1];
        v.color = {color.r, color.g, color.b, color.a * q.alpha};
        v.tangent[0] = 1, v.tangent[3] = -1;
        tris[k * 6 + static_cast<std::size_t>(i)] = Project(v, pass, uniforms, vp);
      }
    }
    Rasterizer::DrawTriangles(target, camera.pixelRect(), tris, pass, uniforms);
  }
}

}  // namespace engine
