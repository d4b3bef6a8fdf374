/*
 * Turns canvas trees into ordered graphics and draws them as batched triangles. For the screen,
 * update() lays out the canvases and refills the shared draw lists; render() walks them later and
 * reaches the graphics through handles, since objects may die in between. The camera-target path
 * does layout, listing and drawing in one call on local lists. The world path uses neither lists
 * nor clip rects and projects through the camera. Meshes must be built before the glyph atlas is
 * uploaded, and triangles gather in a Batch that is flushed when the texture or material changes.
 */
#include "engine/canvas/canvas_system.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/glyph_atlas.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/rect_mask.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_programs.h"
#include "engine/render/camera.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

// Shared state between update(), which refills it, and render() and draw_lists(), which read it.
std::vector<CanvasDrawList>& Lists() {
  static std::vector<CanvasDrawList> lists;
  return lists;
}
// Written by render() alone; the world and camera-target passes return their own counts instead.
int g_drawn = 0;

// Strict comparisons, so rects that only touch do not overlap: a graphic ending at x = 100 misses
// a clip that starts at x = 100.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// Disjoint rects give a zero size instead of a negative one: x ranges 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0. Visit() culls everything under such a clip.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Other nested canvases get no list; Visit() walks through them as part of the canvas around them.
bool OwnsPlace(const Canvas* c) { return c->is_root() || c->override_sorting; }

// Appends the graphics under t, parent before children, so that later entries paint over earlier
// ones. `clip` is what the ancestors impose on this object; `top` marks the canvas that owns the
// list, which the override check must let through.
void Visit(Transform* t, CanvasDrawList& list, std::optional<Rect> clip, bool top) {
  SceneObject* obj = t->sceneObject();
  // Returning before the recursion drops the whole subtree, not just this object.
  if (!obj->ActiveSelf() || obj->IsPendingDestroy()) return;
  if (!top) {
    // update() gives an overriding screen canvas a list of its own, so descending here would list
    // its graphics twice.
    if (auto* c = obj->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->override_sorting) return;
  }
  bool hides_graphic = false;
  auto* rect_mask = obj->GetComponent<RectMask2D>();
  auto* mask = obj->GetComponent<Mask>();
  // A mask clips its descendants only; graphics on the same object keep the clip inherited from
  // above.
  std::optional<Rect> child_clip = clip;
  if ((rect_mask && rect_mask->IsActiveAndEnabled()) || (mask && mask->IsActiveAndEnabled())) {
    // Without a RectTransform the mask adds no clip and the children keep the inherited one.
    if (auto* rt = obj->GetComponent<RectTransform>()) {
      const Rect r = ScreenRectOf(*rt);
      child_clip = clip ? Intersect(*clip, r) : r;
    }
    // Only Mask can hide the graphics beside it, and its children are still visited.
    hides_graphic = mask && mask->IsActiveAndEnabled() && !mask->show_mask_graphic;
  }
  for (Graphic* g : obj->GetComponents<Graphic>()) {
    if (!g->IsActiveAndEnabled()) continue;
    CanvasDrawItem item;
    item.graphic = g;
    item.handle = Handle<Graphic>(g);
    item.clip = clip;
    // The size tests are needed besides Overlaps(): a zero-width clip at x = 50 still passes it
    // for a graphic spanning 0..100.
    if (clip)
      item.culled = !Overlaps(ScreenRectOf(*g->rect_transform()), *clip) || clip->width <= 0 || clip->height <= 0;
    // Hidden and culled graphics stay in the list, because update() assigns depths to them too.
    item.drawn = !item.culled && !hides_graphic;
    list.items.push_back(item);
  }
  for (Transform* child : t->children()) Visit(child, list, child_clip, false);
}

// Sutherland-Hodgman against an axis-aligned rect, for one triangle; writes a fan.
int ClipTriangle(const RasterVertex (&in)[3], const Rect& r, RasterVertex* out /* 9 */) {
  // Clipping a convex polygon by one edge adds at most one vertex, so a triangle grows to at most
  // 3 + 4 = 7 and fits the nine slots.
  RasterVertex a[9], b[9];
  int n = 3;
  for (int i = 0; i < 3; ++i) a[i] = in[i];
  auto lerp = [](const RasterVertex& p, const RasterVertex& q, float t) {
    RasterVertex v;
    v.x = p.x + (q.x - p.x) * t;
    v.y = p.y + (q.y - p.y) * t;
    v.z = p.z + (q.z - p.z) * t;
    // These vertices are in flat pixel space, so attributes interpolate linearly and w stays 1.
    v.w = 1.f;
    v.u = p.u + (q.u - p.u) * t;
    v.v = p.v + (q.v - p.v) * t;
    v.color = Color(p.color.r + (q.color.r - p.color.r) * t, p.color.g + (q.color.g - p.color.g) * t,
                    p.color.b + (q.color.b - p.color.b) * t, p.color.a + (q.color.a - p.color.a) * t);
    for (int k = 0; k < 4; ++k) v.tangent[k] = p.tangent[k] + (q.tangent[k] - p.tangent[k]) * t;
    return v;
  };
  for (int edge = 0; edge < 4; ++edge) {
    auto inside = [&](const RasterVertex& v) {
      switch (edge) {
        case 0: return v.x >= r.x;
        case 1: return v.x <= r.xMax();
        case 2: return v.y >= r.y;
        default: return v.y <= r.yMax();
      }
    };
    // Called only when p and q lie on opposite sides of the edge, so their coordinates on that
    // axis differ and the divisor is not zero. With the left edge at 10, p.x = 0 and q.x = 40, t =
    // 0.25.
    auto cross = [&](const RasterVertex& p, const RasterVertex& q) {
      float t = 0.f;
      switch (edge) {
        case 0: t = (r.x - p.x) / (q.x - p.x); break;
        case 1: t = (r.xMax() - p.x) / (q.x - p.x); break;
        case 2: t = (r.y - p.y) / (q.y - p.y); break;
        default: t = (r.yMax() - p.y) / (q.y - p.y); break;
      }
      return lerp(p, q, t);
    };
    int m = 0;
    for (int i = 0; i < n && m < 8; ++i) {
      const RasterVertex& p = a[i];
      const RasterVertex& q = a[(i + 1) % n];
      const bool pi = inside(p), qi = inside(q);
      // Keeping p first and then adding the crossing point preserves the order of the outline, and
      // with it the winding.
      if (pi) b[m++] = p;
      if (pi != qi && m < 9) b[m++] = cross(p, q);
    }
    n = m;
    for (int i = 0; i < n; ++i) a[i] = b[i];
    // Nothing with an area is left inside this edge, so the remaining edges can be skipped.
    if (n < 3) return 0;
  }
  for (int i = 0; i < n; ++i) out[i] = a[i];
  return n;
}

// Consecutive triangles that share a texture and a material and so can be drawn together. The
// vertices are projected already on the Flush() path but still in world space on the FlushWorld()
// path. The texture is kept alive by the batch; the material is a plain pointer that must outlive
// the flush.
struct Batch {
  std::shared_ptr<Texture> texture;
  const Material* material = nullptr;
  std::vector<RasterVertex> triangles;
};

// Graphics without a texture sample this: the rasteriser's row fast path needs a present texture.
const std::shared_ptr<Texture>& WhiteTexture() {
  static std::shared_ptr<Texture> white = [] {
    auto t = Texture2D::Create(1, 1, TextureFormat::RGBA32, false, "UI White");
    t->SetPixel32(0, 0, Color32{255, 255, 255, 255});
    t->SetFilterMode(FilterMode::Point);
    t->Apply(false);
    return std::static_pointer_cast<Texture>(t);
  }();
  return white;
}

// "UI/Default" on the white texture is the vertex colour: the same result without sampling.
Color SolidFragment(const FragmentIn& in, const DrawUniforms& u) { return in.color * u.vec[0]; }
void SolidSpan(const SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  const Color c = in.first.color * u.vec[0];
  for (int i = 0; i < count; ++i) out[i] = c;
}
// Has no vertex stage, so the batch's vertices can go to the rasteriser unchanged.
const ShaderPass& SolidPass() {
  static const ShaderPass pass{BlendMode::AlphaOver, nullptr, SolidFragment, SolidSpan};
  return pass;
}

// Only a successful lookup is cached: while the program is not registered, each call searches
// again.
const Shader* UiDefault() {
  static const Shader* s = nullptr;
  if (!s) s = Shader::Find("UI/Default");
  return s;
}

// The batch's program (its material's, else UI/Default) with its uniforms bound into u: the material's own, or
// white for a batch without one; the batch's texture stands in where the material names no main texture. Null
// when there is no program to draw with.
const Shader* BindBatch(const Batch& batch, DrawUniforms& u) {
  const Material* mat = batch.material;
  const Shader* shader = mat ? mat->shader() : UiDefault();
  if (!shader) return nullptr;
  if (mat) {
    MaterialView view(mat);
    if (shader->bind()) shader->bind()(view, u);
  } else {
    u.vec[0] = Color::White();
  }
  // Must come after the bind call, because it replaces whatever that call put in sampler slot 0.
  if (!mat || !mat->mainTexture()) {
    u.tex[0] = Sampler{};
    if (batch.texture) u.tex[0].image = batch.texture->deviceImage();
  }
  return shader;
}

// Starts a new batch for the graphic when its texture (white when it has none or it is gone) or its material differs
// from the batch's, flushing the batch first.
template <class FlushFn>
void BatchFor(Batch& batch, Graphic& g, FlushFn&& flush) {
  std::shared_ptr<Texture> tex = g.main_texture();
  if (!tex || !tex->alive()) tex = WhiteTexture();
  const Material* mat = g.material().get();
  if (tex == batch.texture && mat == batch.material) return;
  // The flush comes before any state changes, since the pending triangles belong to the old
  // texture and material. Both graphics may use the same material object, and SetMainTexture()
  // below would then change the texture under triangles not yet drawn.
  flush();
  batch.texture = tex;
  batch.material = mat;
  if (mat && tex) const_cast<Material*>(mat)->SetMainTexture(tex);
}

// Draws the pending triangles, which Emit() has already projected, and empties the batch. An empty
// batch returns at once, so the first BatchFor() of a pass can flush without effect.
void Flush(RenderTarget& target, Batch& batch) {
  if (batch.triangles.empty()) return;
  const RectInt viewport{0, 0, target.width(), target.height()};
  const Material* mat = batch.material;
  DrawUniforms u;
  const Shader* shader = BindBatch(batch, u);
  // With no program the triangles are dropped; left in place, they would be drawn with the next
  // batch's state.
  if (!shader) {
    batch.triangles.clear();
    return;
  }
  // Only for batches without a material, as a material's program may do more than output the
  // vertex colour.
  if (!mat && batch.texture == WhiteTexture()) {
    Rasterizer::DrawTriangles(target, viewport, batch.triangles, SolidPass(), u);
    batch.triangles.clear();
    return;
  }
  for (int p = 0; p < shader->passCount(); ++p) {
    const ShaderPass& pass = shader->pass(p);
    if (pass.vertex) {
      // UI programs with a vertex stage see the vertex in screen pixels.
      std::vector<RasterVertex> staged = batch.triangles;
      // Converts the projected position to pixels for the vertex stage and back afterwards: on a
      // target 800 wide, x = -0.5 becomes 200 and returns as -0.5 if the stage leaves it alone.
      // Working on a copy keeps one pass's vertex changes out of the next pass.
      for (RasterVertex& rv : staged) {
        VertexIn vi;
        vi.position[0] = (rv.x + 1.f) * 0.5f * static_cast<float>(target.width());
        vi.position[1] = (rv.y + 1.f) * 0.5f * static_cast<float>(target.height());
        vi.position[2] = rv.z;
        vi.u = rv.u;
        vi.v = rv.v;
        vi.color = rv.color;
        for (int k = 0; k < 4; ++k) vi.tangent[k] = rv.tangent[k];
        pass.vertex(vi, u);
        rv.x = vi.position[0] / static_cast<float>(target.width()) * 2.f - 1.f;
        rv.y = vi.position[1] / static_cast<float>(target.height()) * 2.f - 1.f;
        rv.u = vi.u;
        rv.v = vi.v;
        rv.color = vi.color;
        for (int k = 0; k < 4; ++k) rv.tangent[k] = vi.tangent[k];
      }
      Rasterizer::DrawTriangles(target, viewport, staged, pass, u);
    } else {
      Rasterizer::DrawTriangles(target, viewport, batch.triangles, pass, u);
    }
  }
  batch.triangles.clear();
}

// Appends the item's mesh to the batch in three steps: local to world, which is pixels here, then
// clipping in pixels, then projection. w and h are the size of the target and must not be zero.
void Emit(Batch& batch, const CanvasDrawItem& item, float alpha, int w, int h) {
  Graphic& g = *item.graphic;
  const UiMesh& mesh = g.mesh();
  if (mesh.empty()) return;
  const Matrix4x4& m = g.transform()->localToWorldMatrix();
  const Color rc = g.renderer_color();
  const float sx = 2.f / static_cast<float>(w), sy = 2.f / static_cast<float>(h);
  auto to_raster = [&](const UiVertex& v) {
    const Vector3 p = m.MultiplyPoint3x4(v.position);
    RasterVertex r;
    r.x = p.x;  // pixels until projected below
    r.y = p.y;
    r.z = 0.f;
    r.u = v.uv0.x;
    r.v = v.uv0.y;
    // Colour bytes are scaled to 0..1 and tinted by the renderer colour; the group alpha affects
    // the alpha channel only. A byte alpha of 255 with renderer alpha 0.5 and group alpha 0.5
    // gives 0.25.
    r.color = Color(v.color.r / 255.f * rc.r, v.color.g / 255.f * rc.g, v.color.b / 255.f * rc.b,
                    v.color.a / 255.f * rc.a * alpha);
    r.tangent[0] = v.tangent.x;
    r.tangent[1] = v.tangent.y;
    r.tangent[2] = v.tangent.z;
    r.tangent[3] = v.tangent.w;
    return r;
  };
  auto project = [&](RasterVertex r) {
    // Maps 0..w to -1..1: with w = 800, sx is 0.0025 and x = 600 becomes 1.5 - 1 = 0.5.
    r.x = r.x * sx - 1.f;
    r.y = r.y * sy - 1.f;
    return r;
  };
  // Testing i + 2 leaves out an incomplete triangle at the end of the index list.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const RasterVertex tri[3] = {to_raster(mesh.vertices[mesh.indices[i]]),
                                 to_raster(mesh.vertices[mesh.indices[i + 1]]),
                                 to_raster(mesh.vertices[mesh.indices[i + 2]])};
    if (!item.clip) {
      for (const RasterVertex& v : tri) batch.triangles.push_back(project(v));
      continue;
    }
    RasterVertex poly[9];
    // The clip rect is in pixels, so the triangle has to be clipped before it is projected.
    const int n = ClipTriangle(tri, *item.clip, poly);
    // Splits the polygon into a fan around poly[0]: n = 5 gives (0,1,2), (0,2,3) and (0,3,4), and
    // n = 0 adds nothing.
    for (int k = 1; k + 1 < n; ++k) {
      batch.triangles.push_back(project(poly[0]));
      batch.triangles.push_back(project(poly[k]));
      batch.triangles.push_back(project(poly[k + 1]));
    }
  }
}

// The graphics of a world canvas, depth-first, active objects only.
void CollectWorld(Transform* t, std::vector<Graphic*>& out) {
  // Unlike Visit(), this walk goes into nested canvases with override sorting and ignores masks.
  SceneObject* obj = t->sceneObject();
  if (!obj->ActiveSelf() || obj->IsPendingDestroy()) return;
  for (Graphic* g : obj->GetComponents<Graphic>())
    if (g->IsActiveAndEnabled()) out.push_back(g);
  for (Transform* child : t->children()) CollectWorld(child, out);
}

// World-space triangles (w = 1) through each pass: vertex stage in world space, then the camera's projection.
void FlushWorld(RenderTarget& target, const RectInt& viewport, const Matrix4x4& viewProjection, Batch& batch) {
  if (batch.triangles.empty()) return;
  DrawUniforms u;
  const Shader* shader = BindBatch(batch, u);
  if (!shader) {
    batch.triangles.clear();
    return;
  }
  // One buffer serves all passes and is overwritten in full by each. The batch keeps the world
  // positions, so every pass starts from the same input.
  std::vector<RasterVertex> staged(batch.triangles.size());
  for (int p = 0; p < shader->passCount(); ++p) {
    const ShaderPass& pass = shader->pass(p);
    for (std::size_t i = 0; i < batch.triangles.size(); ++i) {
      const RasterVertex& w = batch.triangles[i];
      VertexIn vi;
      vi.position[0] = w.x, vi.position[1] = w.y, vi.position[2] = w.z;
      vi.u = w.u, vi.v = w.v;
      vi.color = w.color;
      for (int k = 0; k < 4; ++k) vi.tangent[k] = w.tangent[k];
      if (pass.vertex) pass.vertex(vi, u);
      const Vector4 c = viewProjection * Vector4(vi.position[0], vi.position[1], vi.position[2], 1);
      RasterVertex& r = staged[i];
      // There is no perspective divide here; w is handed on to the rasteriser with the position.
      r.x = c.x, r.y = c.y, r.z = c.z, r.w = c.w;
      r.u = vi.u, r.v = vi.v;
      r.color = vi.color;
      for (int k = 0; k < 4; ++k) r.tangent[k] = vi.tangent[k];
    }
    Rasterizer::DrawTriangles(target, viewport, staged, pass, u);
  }
  batch.triangles.clear();
}

// Uses the colour rule of Emit() but leaves positions in world space, because FlushWorld() still
// has to run the vertex stage and the camera's projection on them.
void EmitWorld(Batch& batch, Graphic& g, float alpha) {
  const UiMesh& mesh = g.mesh();
  if (mesh.empty()) return;
  const Matrix4x4& m = g.transform()->localToWorldMatrix();
  const Color rc = g.renderer_color();
  for (const std::uint32_t index : mesh.indices) {
    if (index >= mesh.vertices.size()) break;
    const UiVertex& v = mesh.vertices[index];
    const Vector3 p = m.MultiplyPoint3x4(v.position);
    RasterVertex r;
    r.x = p.x, r.y = p.y, r.z = p.z;
    r.u = v.uv0.x, r.v = v.uv0.y;
    r.color = Color(v.color.r / 255.f * rc.r, v.color.g / 255.f * rc.g, v.color.b / 255.f * rc.b,
                    v.color.a / 255.f * rc.a * alpha);
    r.tangent[0] = v.tangent.x, r.tangent[1] = v.tangent.y, r.tangent[2] = v.tangent.z, r.tangent[3] = v.tangent.w;
    batch.triangles.push_back(r);
  }
}

}  // namespace

int CanvasSystem::render_world(Camera& camera) {
  std::vector<Canvas*> places;
  for (Canvas* c : Canvas::all()) {
    if (c->render_mode != RenderMode::WorldSpace || !c->IsActiveAndEnabled() || !c->is_root()) continue;
    // Bit n of the mask stands for layer n: a mask of 4 shows layer 2 only.
    if (((camera.cullingMask >> c->sceneObject()->layer()) & 1) == 0) continue;
    places.push_back(c);
  }
  if (places.empty()) return 0;
  // The creation index settles ties, so canvases with equal layer and order do not swap places
  // between frames.
  std::stable_sort(places.begin(), places.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sorting_layer != b->sorting_layer) return a->sorting_layer < b->sorting_layer;
    if (a->sorting_order != b->sorting_order) return a->sorting_order < b->sorting_order;
    return a->creation_index() < b->creation_index();
  });
  // Static to reuse its storage; the pointers are valid only during this call and are cleared at
  // the start of the next.
  static std::vector<Graphic*> graphics;
  graphics.clear();
  for (Canvas* c : places) CollectWorld(c->transform(), graphics);
  // Meshes first, so glyphs they add to the atlas are uploaded before drawing.
  for (Graphic* g : graphics) g->mesh();
  GlyphAtlas::instance().upload();
  RenderTarget& target = camera.targetTexture ? *camera.targetTexture : ScreenTarget::Get();
  const RectInt viewport = camera.pixelRect();
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  static Batch batch;
  // The static batch keeps its triangle storage, while clearing texture and material makes the
  // first graphic set up its own state.
  batch.texture.reset();
  batch.material = nullptr;
  int drawn = 0;
  for (Graphic* gp : graphics) {
    Graphic& g = *gp;
    const float alpha = CanvasGroup::AlphaOf(g.sceneObject());
    // Graphics with no visible alpha are neither batched nor counted.
    if (g.color().a * g.renderer_color().a * alpha <= 0.f) continue;
    BatchFor(batch, g, [&] { FlushWorld(target, viewport, viewProjection, batch); });
    EmitWorld(batch, g, alpha);
    ++drawn;
  }
  // The last batch has no following graphic to trigger its flush.
  FlushWorld(target, viewport, viewProjection, batch);
  // Releases the static batch's hold on the texture, which would otherwise last until the next
  // call.
  batch.texture.reset();
  return drawn;
}

int CanvasSystem::render_camera_targets(Camera& camera) {
  RenderTarget* target = camera.targetTexture.get();
  if (!target) return 0;
  std::vector<Canvas*> places;
  for (Canvas* c : Canvas::all())
    if (c->IsActiveAndEnabled() && c->draws_into_camera_target() && c->world_camera.Get() == &camera)
      places.push_back(c);
  if (places.empty()) return 0;
  std::stable_sort(places.begin(), places.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sorting_layer != b->sorting_layer) return a->sorting_layer < b->sorting_layer;
    if (a->sorting_order != b->sorting_order) return a->sorting_order < b->sorting_order;
    return a->creation_index() < b->creation_index();
  });
  const int w = target->width(), h = target->height();
  // Laid out now: such a camera is often rendered by hand right after its canvas was filled and activated.
  for (Canvas* c : places) {
    if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->apply(w, h);
    // The canvas is fitted to the size of the target texture, not to the screen.
    c->fit_to_screen(w, h);
    c->GetComponent<RectTransform>()->refresh();
  }
  // Runs once all canvases are fitted and before Visit(), whose clip rects and culling read the
  // resulting corners.
  LayoutRebuilder::RebuildDirty();
  // Local lists leave Lists() and the graphic depths as update() set them, so raycasts are not
  // affected by this pass.
  std::vector<CanvasDrawList> lists;
  for (Canvas* c : places) {
    CanvasDrawList list;
    list.canvas = c;
    list.canvas_handle = Handle<Canvas>(c);
    Visit(c->transform(), list, std::nullopt, true);
    for (CanvasDrawItem& item : list.items)
      if (item.drawn) item.graphic->mesh();
    lists.push_back(std::move(list));
  }
  GlyphAtlas::instance().upload();
  Batch batch;
  int drawn = 0;
  for (const CanvasDrawList& list : lists)
    for (const CanvasDrawItem& item : list.items) {
      if (!item.drawn || item.culled) continue;
      Graphic& g = *item.graphic;
      const float alpha = CanvasGroup::AlphaOf(g.sceneObject());
      if (g.color().a * g.renderer_color().a * alpha <= 0.f) continue;
      BatchFor(batch, g, [&] { Flush(*target, batch); });
      Emit(batch, item, alpha, w, h);
      ++drawn;
    }
  Flush(*target, batch);
  return drawn;
}

// Takes the minimum and maximum over the corners, so a rotated rect yields its enclosing box: a
// 100x100 square turned by 45 degrees gives about 141x141.
Rect ScreenRectOf(const RectTransform& rt) {
  const auto c = rt.world_corners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The built-in programs come first because "UI/Default" is assembled from the passes and bind
// function of "Engine/Sprite". A second call keeps the existing entry. If the sprite program is
// missing nothing is registered, and Flush() then drops batches without a material.
void CanvasSystem::RegisterPrograms() {
  RegisterBuiltinShaderPrograms();
  if (ShaderRegistry::Contains("UI/Default")) return;
  const Shader* sprite = Shader::Find("Engine/Sprite");
  if (!sprite) return;
  ShaderProgramDesc d;
  d.renderQueue = 3000;
  for (int i = 0; i < sprite->passCount(); ++i) d.passes.push_back(sprite->pass(i));
  d.bind = sprite->bind();
  d.properties = {"_MainTex", "_Color"};
  ShaderRegistry::Register("UI/Default", d);
}

const std::vector<CanvasDrawList>& CanvasSystem::draw_lists() { return Lists(); }
int CanvasSystem::drawn_count() { return g_drawn; }

void CanvasSystem::update(int w, int h) {
  std::vector<Canvas*> places;
  for (Canvas* c : Canvas::all()) {
    // Canvases that draw into a camera's target are laid out over that target in
    // render_camera_targets() instead.
    if (!c->IsActiveAndEnabled() || c->draws_into_camera_target()) continue;
    if (c->is_root()) {
      if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->apply(w, h);
      c->fit_to_screen(w, h);
      c->GetComponent<RectTransform>()->refresh();
    }
    // World canvases take part in the layout above but get no list; render_world() collects their
    // graphics itself.
    if (OwnsPlace(c) && c->render_mode != RenderMode::WorldSpace) places.push_back(c);
  }
  LayoutRebuilder::RebuildDirty();
  // Roots and nested overriding canvases are sorted together here, by their effective order and
  // not the raw sorting_order used in the other two passes.
  std::stable_sort(places.begin(), places.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sorting_layer != b->sorting_layer) return a->sorting_layer < b->sorting_layer;
    if (a->effective_sorting_order() != b->effective_sorting_order())
      return a->effective_sorting_order() < b->effective_sorting_order();
    return a->creation_index() < b->creation_index();
  });
  auto& lists = Lists();
  // Resets the depths of the previous lists, so a graphic that is no longer listed does not keep
  // an old one. It goes through the handles because some graphics may be destroyed by now.
  for (auto& l : lists) {
    for (auto& item : l.items) {
      if (Graphic* g = item.handle.Get()) g->set_depth(-1);
    }
  }
  lists.clear();
  for (Canvas* c : places) {
    CanvasDrawList list;
    list.canvas = c;
    list.canvas_handle = Handle<Canvas>(c);
    Visit(c->transform(), list, std::nullopt, true);
    int depth = 0;
    for (CanvasDrawItem& item : list.items) {
      // Depths restart at 0 for each canvas and skip culled graphics: with the second of three
      // culled they are 0, -1 and 1. A graphic hidden by its mask is not culled and still takes a
      // number.
      item.graphic->set_depth(item.culled ? -1 : depth++);
      // Meshes are built here, so glyphs they add to the atlas are uploaded before drawing.
      if (item.drawn) item.graphic->mesh();
    }
    lists.push_back(std::move(list));
  }
}

void CanvasSystem::render(RenderTarget& target) {
  GlyphAtlas::instance().upload();
  const int w = target.width(), h = target.height();
  g_drawn = 0;
  static Batch batch;
  batch.texture.reset();
  batch.material = nullptr;
  for (const CanvasDrawList& list : Lists()) {
    for (const CanvasDrawItem& item : list.items) {
      if (!item.drawn || item.culled) continue;
      // The raw pointer may be stale by now, so the handle is asked first, and a graphic disabled
      // since update() is left out.
      Graphic* gp = item.handle.Get();
      if (!gp || !gp->IsActiveAndEnabled()) continue;
      Graphic& g = *gp;
      // Group alpha is read at draw time, so a change made after update() shows in this frame.
      const float alpha = CanvasGroup::AlphaOf(g.sceneObject());
      if (g.color().a * g.renderer_color().a * alpha <= 0.f) continue;
      BatchFor(batch, g, [&] { Flush(target, batch); });
      Emit(batch, item, alpha, w, h);
      ++g_drawn;
    }
  }
  Flush(target, batch);
  batch.texture.reset();
}

}  // namespace engine
