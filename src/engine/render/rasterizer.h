#pragma once

#include <span>

#include "engine/render/color.h"
#include "engine/render/rect.h"
#include "engine/render/shader_pass.h"

namespace engine {

class RenderTarget;

// A vertex after the vertex stage and the projection: clip-space position and what is interpolated.
struct RasterVertex {
  float x = 0, y = 0, z = 0, w = 1;
  float u = 0, v = 0;
  Color color = Color::White();
  float tangent[4] = {};
};

// The CPU rasteriser. Draws are recorded and run in one pass over horizontal bands spread across RenderWorkers, so a
// frame costs one dispatch; every pixel is computed the same way whichever thread takes its band, so the output is
// byte-identical for any thread count. Pending work runs (Flush) before anything can observe the pixels or change
// what the draws read: a read-back, a target switch, an upload or destruction of a texture, presentation.
//
// Coverage: vertices snap to 1/256 pixel; a pixel is drawn when its centre is inside the triangle, left and bottom
// edges inclusive, so [x0, x1) x [y0, y1) draws exactly the centres inside. Attributes are affine when every w is
// equal (orthographic), perspective-correct otherwise. Depth (less-equal, written) only for Replace passes on targets
// with depth. Triangles are clipped to the near plane and a guard band; a pass may cull by winding (CullMode).
class Rasterizer {
 public:
  // Triangles are consecutive vertex triples in clip space; `viewport` (pixels) maps NDC -1..1 onto the target and
  // also clips.
  static void DrawTriangles(RenderTarget& target, const RectInt& viewport, std::span<const RasterVertex> triangles,
                            const ShaderPass& pass, const DrawUniforms& uniforms);
  // GL-style clear of the whole target, or of `rect` (a camera's viewport) when given.
  static void Clear(RenderTarget& target, bool clearDepth, bool clearColor, const Color& color, float depth = 1.0f,
                    const RectInt& rect = {0, 0, 1 << 30, 1 << 30});
  // Runs everything recorded.
  static void Flush();
  // True while draws for `target` wait (for tests and diagnostics).
  static bool HasPending();
  // Drops recorded work without running it (a target freed while draws into it wait).
  static void DiscardFor(const RenderTarget* target);
  static bool PendingFor(const RenderTarget* target);
};

}  // namespace engine
