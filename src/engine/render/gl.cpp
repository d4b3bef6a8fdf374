/*
 * Gathers vertices one by one and sends each completed triangle or quad to the rasterizer. All
 * calls share the single state g: the matrices, the chosen material pass, the current texture
 * coordinate and colour, and the open primitive. A pass must be chosen through UsePass before
 * vertices arrive between Begin and End, since Vertex3 itself triggers the drawing through
 * DrawPrimitive.
 */
#include "engine/render/gl.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The product applies b to a vertex first and then a.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
      r.m[i * 4 + j] = s;
    }
  return r;
}

struct State {
  Mat4 projection, modelView;
  std::vector<std::pair<Mat4, Mat4>> stack;
  // Weak, so choosing a pass does not keep the material alive; once it is gone, drawing logs an
  // error and skips the primitive.
  std::weak_ptr<const Material> material;
  int pass = -1;
  bool begun = false;
  GL::Mode mode = GL::Quads;
  // Texture coordinate and colour carry over from vertex to vertex, and past Begin and End, until
  // they are set again.
  float u = 0, v = 0;
  engine::Color color = engine::Color::White();
  std::vector<VertexIn> primitive;
};

State g;

void DrawPrimitive() {
  std::shared_ptr<const Material> mat = g.material.lock();
  if (!mat || !mat->shader() || g.pass < 0 || g.pass >= mat->passCount()) {
    LOG_ERROR("GL: a primitive was drawn without a material pass (call SetPass first)");
    return;
  }
  const Shader& shader = *mat->shader();
  const ShaderPass& pass = shader.pass(g.pass);
  DrawUniforms uniforms;
  shader.bind()(MaterialView(mat.get()), uniforms);
  const Mat4 mvp = Multiply(g.projection, g.modelView);
  RasterVertex rv[4];
  const int n = static_cast<int>(g.primitive.size());
  for (int i = 0; i < n; ++i) {
    // Works on a copy, and the pass's vertex function runs before the matrices, so it sees
    // positions as they were given to Vertex3.
    VertexIn v = g.primitive[static_cast<std::size_t>(i)];
    if (pass.vertex) pass.vertex(v, uniforms);
    const float p[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
    float c[4];
    for (int r = 0; r < 4; ++r)
      c[r] = mvp.m[r * 4] * p[0] + mvp.m[r * 4 + 1] * p[1] + mvp.m[r * 4 + 2] * p[2] + mvp.m[r * 4 + 3];
    rv[i].x = c[0], rv[i].y = c[1], rv[i].z = c[2], rv[i].w = c[3];
    rv[i].u = v.u, rv[i].v = v.v;
    rv[i].color = v.color;
    for (int k = 0; k < 4; ++k) rv[i].tangent[k] = v.tangent[k];
  }
  RasterVertex tris[6];
  int count = 3;
  tris[0] = rv[0], tris[1] = rv[1], tris[2] = rv[2];
  if (n == 4) {
    tris[3] = rv[0], tris[4] = rv[2], tris[5] = rv[3];
    count = 6;
  }
  // Looked up for each primitive, so switching the active target between two quads sends the
  // second one to the new target.
  RenderTarget& target = RenderTarget::Current();
  Rasterizer::DrawTriangles(target, {0, 0, target.width(), target.height()}, {tris, static_cast<std::size_t>(count)},
                            pass, uniforms);
}

}  // namespace

void GL::PushMatrix() { g.stack.emplace_back(g.projection, g.modelView); }

void GL::PopMatrix() {
  if (g.stack.empty()) {
    LOG_ERROR("GL::PopMatrix without a matching PushMatrix");
    return;
  }
  g.projection = g.stack.back().first;
  g.modelView = g.stack.back().second;
  g.stack.pop_back();
}

void GL::LoadOrtho() {
  // x, y 0..1 -> -1..1; z -1..100 -> -1..1
  const float n = -1.0f, f = 100.0f;
  // Depth runs down -z: z = 1 gives -1, z = -100 gives 1, and the usual z = 0 gives -99/101, about
  // -0.98, just inside the near side.
  g.projection = Mat4{{2, 0, 0, -1, 0, 2, 0, -1, 0, 0, -2.0f / (f - n), -(f + n) / (f - n), 0, 0, 0, 1}};
}

void GL::LoadIdentity() { g.modelView = Mat4{}; }

void GL::LoadProjectionMatrix(const float (&m)[16]) { std::copy(m, m + 16, g.projection.m); }

void GL::MultMatrix(const float (&m)[16]) {
  Mat4 b;
  std::copy(m, m + 16, b.m);
  // Multiplied on the right, so the newest matrix acts first: after a translation and then a
  // scale, vertices are scaled before they are moved.
  g.modelView = Multiply(g.modelView, b);
}

void GL::Begin(Mode mode) {
  if (g.begun) LOG_WARNING("GL::Begin inside Begin/End; the open primitive is dropped");
  g.begun = true;
  g.mode = mode;
  g.primitive.clear();
}

void GL::TexCoord2(float u, float v) { g.u = u, g.v = v; }

void GL::Color(const engine::Color& c) { g.color = c; }

void GL::Vertex3(float x, float y, float z) {
  if (!g.begun) {
    LOG_ERROR("GL::Vertex3 outside Begin/End");
    return;
  }
  VertexIn v;
  v.position[0] = x, v.position[1] = y, v.position[2] = z;
  v.u = g.u, v.v = g.v;
  v.color = g.color;
  g.primitive.push_back(v);
  const std::size_t size = g.mode == Quads ? 4 : 3;
  // Emptying the buffer after each draw lets eight vertices in one Begin/End make two quads, and
  // keeps it within the four entries of rv in DrawPrimitive.
  if (g.primitive.size() == size) {
    DrawPrimitive();
    g.primitive.clear();
  }
}

void GL::End() {
  if (!g.begun) LOG_WARNING("GL::End without Begin");
  g.begun = false;
  // Leftover vertices are dropped: six in Quads mode draw one quad and lose two.
  g.primitive.clear();
}

void GL::Clear(bool clearDepth, bool clearColor, const engine::Color& color, float depth) {
  Rasterizer::Clear(RenderTarget::Current(), clearDepth, clearColor, color, depth);
}

void GL::UsePass(const Material& material, int pass) {
  // The material must be owned by a shared_ptr; otherwise this pointer is empty and later
  // primitives are not drawn.
  g.material = material.weak_from_this();
  g.pass = pass;
}

void GL::Reset() { g = State{}; }

}  // namespace engine
