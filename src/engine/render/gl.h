#pragma once

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

class Material;

// Immediate-mode drawing into the active target (RenderTarget::active(), else the screen), in the engine's GL style:
//
//   GL::PushMatrix(); GL::LoadOrtho();          // the target spans 0..1, bottom-left origin
//   material->SetPass(0);
//   GL::Begin(GL::Quads); GL::TexCoord2(0, 0); GL::Vertex3(0, 0, 0); ... GL::End();
//   GL::PopMatrix();
//
// Each primitive is drawn when its last vertex arrives and reads the material as it is at that moment, so a value
// set between quads applies to the next one. A quad v0..v3 is the triangles (v0, v1, v2) and (v0, v2, v3).
class GL {
 public:
  enum Mode { Triangles = 4, Quads = 7 };

  static void PushMatrix();
  static void PopMatrix();
  // Projection = orthographic 0..1 on x and y (z -1..100); the model-view is left as it is.
  static void LoadOrtho();
  // Model-view = identity.
  static void LoadIdentity();
  // Row-major 4x4 matrices (p' = M p).
  static void LoadProjectionMatrix(const float (&m)[16]);
  static void MultMatrix(const float (&m)[16]);
  static void LoadProjectionMatrix(const Matrix4x4& m) {
    LoadProjectionMatrix(reinterpret_cast<const float(&)[16]>(m.m));
  }
  static void MultMatrix(const Matrix4x4& m) { MultMatrix(reinterpret_cast<const float(&)[16]>(m.m)); }

  static void Begin(Mode mode);
  static void TexCoord2(float u, float v);
  static void Color(const engine::Color& c);
  static void Vertex3(float x, float y, float z);
  static void End();

  // Clears the whole active target.
  static void Clear(bool clearDepth, bool clearColor, const engine::Color& color, float depth = 1.0f);

  // Material::SetPass calls this.
  static void UsePass(const Material& material, int pass);
  // Back to the start state: identity matrices, no pass, nothing begun (world reset).
  static void Reset();
};

}  // namespace engine
