/*
 * Clips, projects and fills triangles in two stages. DrawTriangles does the geometry at once and
 * appends triangle records, a copy of the uniforms and a command to one shared batch; Clear
 * appends its command to the same list. Flush cuts the target into bands of rows, and each band
 * replays the commands in recorded order on its own rows, so bands share the batch for reading but
 * no pixels. The batch belongs to one target at a time, and recording for another flushes it
 * first.
 */
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/blend_rows.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "engine/render/simd.h"

namespace engine {
namespace {

// A target 1080 rows high makes 68 bands: 67 full ones and a last one of 8 rows.
constexpr int kBandRows = 16;
// The most pixels handed to a pass in one call, which also sizes the stack buffers; a run of 600
// pixels goes as 256, 256 and 88.
constexpr int kSpanChunk = 256;
constexpr float kGuard = 16.0f;  // NDC guard band; farther geometry is clipped

// The order matters: colour and tangent channels are reached as kR + i and kT0 + i, so each group
// must stay consecutive.
enum Attr { kU, kV, kR, kG, kB, kA, kT0, kT1, kT2, kT3, kAttrs };

// A value linear over the screen: c0 + cx * x + cy * y for pixel column x and row y. The
// half-pixel offset to the centre is already inside c0, so callers pass whole pixel numbers. Row
// gives the value at column 0.
struct Plane {
  float c0 = 0, cx = 0, cy = 0;
  float Row(int y) const { return c0 + cy * static_cast<float>(y); }
};

struct Tri {
  // Edge functions as exact integers: a pixel is covered when e0 + ea * x + eb * y >= thr holds
  // for all three edges.
  std::int64_t e0[3], ea[3], eb[3], thr[3];
  int x0, x1, y0, y1;  // inclusive pixel bounds, inside the viewport and the target
  // Under perspective these hold attribute / w, and a reader must divide by the invw plane at the
  // same pixel to get the attribute back.
  Plane p[kAttrs];
  Plane invw, z;
  bool perspective = false;
  bool flatColor = false;
  bool flatTangentX = false;  // the tangent does not change along a row
  Color color;                // when flatColor
  float dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
  // One mip level for the whole triangle, chosen from texture slot 0.
  int level0 = 0;
};

struct Command {
  bool clear = false;
  // draw
  ShaderPass pass;
  // Indices into Pending's vectors rather than pointers, because later draws grow those vectors
  // and may move their elements.
  int uniforms = 0;
  int firstTri = 0, triCount = 0;
  bool depthTest = false;
  bool depthWrite = false;
  // clear
  bool clearDepth = false, clearColor = false;
  // In the target's byte order: alpha, red, green, blue.
  std::uint8_t argb[4] = {};
  float depth = 1.0f;
  RectInt rect;
};

// The recorded batch. A draw's triangles lie together in tris, from firstTri for triCount entries.
// The target is not owned, so DiscardFor has to be called before a target with waiting work goes
// away.
struct Pending {
  RenderTarget* target = nullptr;
  std::vector<Command> commands;
  std::vector<Tri> tris;
  std::vector<DrawUniforms> uniforms;

  // Clearing the vectors keeps their capacity, so later batches reuse the memory.
  void Reset() {
    target = nullptr;
    commands.clear();
    tris.clear();
    uniforms.clear();
  }
};

Pending g_pending;

// Division rounding down, where C++ rounds toward zero: -7 / 2 gives -3, and the correction makes
// it -4. The divisor may be negative, which RunTriangle relies on, but not zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// --- clipping in clip space -------------------------------------------------------------------------------------

RasterVertex LerpVertex(const RasterVertex& a, const RasterVertex& b, float t) {
  RasterVertex r;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.z = a.z + (b.z - a.z) * t;
  r.w = a.w + (b.w - a.w) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  r.color = Lerp(a.color, b.color, t);
  for (int i = 0; i < 4; ++i) r.tangent[i] = a.tangent[i] + (b.tangent[i] - a.tangent[i]) * t;
  return r;
}

// Zero on the plane and positive inside. It is linear in the vertex and does not divide by w, so
// it also holds for vertices behind the eye.
float PlaneDistance(const RasterVertex& v, int plane) {
  switch (plane) {
    case 0: return v.z + v.w;  // near
    case 1: return v.w - v.z;  // far
    case 2: return kGuard * v.w - v.x;
    case 3: return kGuard * v.w + v.x;
    case 4: return kGuard * v.w - v.y;
    default: return kGuard * v.w + v.y;
  }
}

// Sutherland-Hodgman against the planes the polygon crosses; returns the vertex count.
int ClipPolygon(RasterVertex* poly, int n, RasterVertex* scratch) {
  for (int plane = 0; plane < 6 && n > 0; ++plane) {
    bool all_in = true;
    for (int i = 0; i < n; ++i) all_in = all_in && PlaneDistance(poly[i], plane) >= 0;
    // A plane that cuts nothing is skipped, so unclipped vertices keep their exact values.
    if (all_in) continue;
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const RasterVertex& a = poly[i];
      const RasterVertex& b = poly[(i + 1) % n];
      const float da = PlaneDistance(a, plane), db = PlaneDistance(b, plane);
      if (da >= 0) scratch[m++] = a;
      // The edge crosses the plane where the distance reaches zero: da = 3 and db = -1 give t =
      // 0.75. The signs differ here, so the divisor cannot be zero.
      if ((da >= 0) != (db >= 0)) scratch[m++] = LerpVertex(a, b, da / (da - db));
    }
    std::copy(scratch, scratch + m, poly);
    n = m;
  }
  return n;
}

// --- triangle set-up ---------------------------------------------------------------------------------------------

struct ScreenVertex {
  // A projected vertex in fixed point, which makes the edge functions exact. v points into the
  // caller's polygon and is valid only while that polygon is being set up.
  std::int64_t X, Y;  // 1/256 pixel
  float z01, invw;
  const RasterVertex* v;
};

// Edge function k divided by the area is the barycentric weight of vertex k, so summing value
// times edge function gives the plane through the three values. The sums stay in double and narrow
// to float only at the end, since the edge terms are large.
void BuildPlane(const double f[3], const std::int64_t e0[3], const std::int64_t ea[3], const std::int64_t eb[3],
                double area, Plane& out) {
  double c0 = 0, cx = 0, cy = 0;
  for (int i = 0; i < 3; ++i) {
    c0 += f[i] * static_cast<double>(e0[i]);
    cx += f[i] * static_cast<double>(ea[i]);
    cy += f[i] * static_cast<double>(eb[i]);
  }
  out = {static_cast<float>(c0 / area), static_cast<float>(cx / area), static_cast<float>(cy / area)};
}

void SetupTriangle(ScreenVertex a, ScreenVertex b, ScreenVertex c, const RectInt& clip, bool perspective,
                   const DrawUniforms& uniforms, std::vector<Tri>& out) {
  // Twice the signed area, in the same 1/256-pixel units as the edge functions. A triangle that
  // collapses to a line after snapping covers nothing and would divide by zero in BuildPlane.
  std::int64_t area = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
  if (area == 0) return;
  // Swapping two vertices makes the winding counter-clockwise, so the inside is the positive side
  // of every edge. Attributes follow, because each ScreenVertex carries its own source vertex.
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  Tri t;
  // Edge k is opposite vertex k: (b, c), (c, a), (a, b). E(x, y) = e0 + ea * x + eb * y at pixel centres.
  const ScreenVertex* from[3] = {&b, &c, &a};
  const ScreenVertex* to[3] = {&c, &a, &b};
  for (int k = 0; k < 3; ++k) {
    const std::int64_t dx = to[k]->X - from[k]->X, dy = to[k]->Y - from[k]->Y;
    // Pixel x has its centre at 256 * x + 128 in fixed point; the 128 goes into e0, and the 256
    // scales the steps per column and row.
    t.e0[k] = dx * (128 - from[k]->Y) - dy * (128 - from[k]->X);
    t.ea[k] = -256 * dy;
    t.eb[k] = 256 * dx;
    // Two triangles sharing an edge walk it in opposite directions, so exactly one of them owns
    // the pixels centred on it. The values are integers, so a threshold of 1 means strictly
    // greater than zero.
    const bool inclusive = dy < 0 || (dy == 0 && dx > 0);  // left and bottom edges
    t.thr[k] = inclusive ? 0 : 1;
  }
  const std::int64_t minX = std::min({a.X, b.X, c.X}), maxX = std::max({a.X, b.X, c.X});
  const std::int64_t minY = std::min({a.Y, b.Y, c.Y}), maxY = std::max({a.Y, b.Y, c.Y});
  // The box is up to a pixel wider than the triangle on each side, which is harmless because the
  // edge functions decide coverage. Clipping it here keeps later row and column indices inside the
  // target.
  t.x0 = static_cast<int>(std::max<std::int64_t>(FloorDiv(minX, 256) - 1, clip.x));
  t.x1 = static_cast<int>(std::min<std::int64_t>(CeilDiv(maxX, 256), clip.xMax() - 1));
  t.y0 = static_cast<int>(std::max<std::int64_t>(FloorDiv(minY, 256) - 1, clip.y));
  t.y1 = static_cast<int>(std::min<std::int64_t>(CeilDiv(maxY, 256), clip.yMax() - 1));
  if (t.x0 > t.x1 || t.y0 > t.y1) return;

  const double dArea = static_cast<double>(area);
  const ScreenVertex* vs[3] = {&a, &b, &c};
  t.perspective = perspective;
  auto attr = [&](int i, int which) -> double {
    const RasterVertex& v = *vs[i]->v;
    switch (which) {
      case kU: return v.u;
      case kV: return v.v;
      case kR: return v.color.r;
      case kG: return v.color.g;
      case kB: return v.color.b;
      case kA: return v.color.a;
      default: return v.tangent[which - kT0];
    }
  };
  for (int which = 0; which < kAttrs; ++which) {
    double f[3];
    // An attribute is not linear on the screen under perspective, but attribute / w and 1 / w are,
    // so those are what the planes hold.
    for (int i = 0; i < 3; ++i) f[i] = attr(i, which) * (perspective ? vs[i]->invw : 1.0);
    BuildPlane(f, t.e0, t.ea, t.eb, dArea, t.p[which]);
  }
  {
    double f[3] = {a.invw, b.invw, c.invw};
    BuildPlane(f, t.e0, t.ea, t.eb, dArea, t.invw);
    double z[3] = {a.z01, b.z01, c.z01};
    BuildPlane(z, t.e0, t.ea, t.eb, dArea, t.z);
  }
  // One colour at every vertex is that colour everywhere, under perspective too (its interpolation would only add
  // rounding).
  const Color& ca = a.v->color;
  t.flatColor = ca == b.v->color && ca == c.v->color;
  t.color = ca;
  if (t.flatColor) {
    for (int which = kR; which <= kA; ++which) t.p[which] = {0, 0, 0};
  }
  // Tested for exact zero. Only the span road reads it, and that road takes affine triangles,
  // where the planes hold the tangent itself.
  t.flatTangentX = t.p[kT0].cx == 0 && t.p[kT1].cx == 0 && t.p[kT2].cx == 0 && t.p[kT3].cx == 0;
  // uv derivatives per pixel (at the centroid under perspective) for the mip level
  if (!perspective) {
    t.dudx = t.p[kU].cx, t.dudy = t.p[kU].cy, t.dvdx = t.p[kV].cx, t.dvdy = t.p[kV].cy;
  } else {
    // The centroid as a pixel number: half a pixel comes off because the planes already include
    // the centre offset.
    const float cxp = static_cast<float>((a.X + b.X + c.X) / 3) / 256.0f - 0.5f;
    const float cyp = static_cast<float>((a.Y + b.Y + c.Y) / 3) / 256.0f - 0.5f;
    const float w = t.invw.c0 + t.invw.cx * cxp + t.invw.cy * cyp;
    const float u = (t.p[kU].c0 + t.p[kU].cx * cxp + t.p[kU].cy * cyp) / w;
    const float v = (t.p[kV].c0 + t.p[kV].cx * cxp + t.p[kV].cy * cyp) / w;
    // The quotient rule: with u = U / W, the slope of u is (U' - u * W') / W.
    t.dudx = (t.p[kU].cx - u * t.invw.cx) / w, t.dudy = (t.p[kU].cy - u * t.invw.cy) / w;
    t.dvdx = (t.p[kV].cx - v * t.invw.cx) / w, t.dvdy = (t.p[kV].cy - v * t.invw.cy) / w;
  }
  const Sampler& s0 = uniforms.tex[0];
  if (s0.present() && s0.image.levels > 1) {
    const float lambda = s0.Lambda(t.dudx, t.dvdx, t.dudy, t.dvdy);
    // Rounds to the nearest level and stays within the chain: with three levels, 1.4 gives 1, 1.6
    // gives 2 and 5 gives 2. Zero or less means magnification and uses the base level.
    t.level0 = lambda <= 0 ? 0 : std::clamp(static_cast<int>(std::lround(lambda)), 0, s0.image.levels - 1);
  }
  out.push_back(t);
}

// --- per band ----------------------------------------------------------------------------------------------------

BRIMVALE_HOT void BlendPixel(BlendMode mode, const Color& s, std::uint8_t* d) {
  // The destination is ordered alpha, red, green, blue, so the source's alpha goes to the first
  // byte.
  switch (mode) {
    case BlendMode::Replace:
      d[0] = Color::ToByte(s.a), d[1] = Color::ToByte(s.r), d[2] = Color::ToByte(s.g), d[3] = Color::ToByte(s.b);
      return;
    case BlendMode::AlphaOver: simd::AlphaOverArgb(s, d); return;
    case BlendMode::Additive:
      d[0] = Color::ToByte(kByteToFloat[d[0]] + s.a), d[1] = Color::ToByte(kByteToFloat[d[1]] + s.r);
      d[2] = Color::ToByte(kByteToFloat[d[2]] + s.g), d[3] = Color::ToByte(kByteToFloat[d[3]] + s.b);
      return;
  }
}

// What each band needs of the target, fetched once per Flush. depth may be null, and the depth
// code checks for that.
struct BandContext {
  std::uint8_t* color;
  float* depth;
  int width, height;
  float invW, invH;
};

void RunClear(const Command& c, const BandContext& ctx, int r0, int r1) {
  // A rectangle that misses this band gives y0 >= y1, and the loop does nothing. Clear has already
  // clipped it to the target, so the columns need no check.
  const int y0 = std::max(r0, c.rect.y), y1 = std::min(r1, c.rect.yMax());
  const std::size_t x0 = static_cast<std::size_t>(c.rect.x), n = static_cast<std::size_t>(c.rect.width);
  const std::size_t stride = static_cast<std::size_t>(ctx.width);
  const std::uint8_t* filled = nullptr;  // the band's first cleared rows, copied into the others
  const float* filledDepth = nullptr;
  for (int y = y0; y < y1; ++y) {
    if (c.clearColor) {
      std::uint8_t* row = ctx.color + (static_cast<std::size_t>(y) * stride + x0) * 4;
      // Four equal bytes, as in opaque white or transparent black, let the whole row be filled
      // bytewise.
      if (c.argb[0] == c.argb[1] && c.argb[1] == c.argb[2] && c.argb[2] == c.argb[3]) {
        std::memset(row, c.argb[0], n * 4);
      } else if (filled) {
        std::memcpy(row, filled, n * 4);
      } else {
        for (std::size_t x = 0; x < n; ++x) std::memcpy(row + 4 * x, c.argb, 4);
        filled = row;
      }
    }
    if (c.clearDepth && ctx.depth) {
      float* row = ctx.depth + static_cast<std::size_t>(y) * stride + x0;
      if (filledDepth) {
        std::memcpy(row, filledDepth, n * sizeof(float));
      } else {
        std::fill_n(row, n, c.depth);
        filledDepth = row;
      }
    }
  }
}

// Pixels [xs, xe] of row y through the pass's span form, in chunks.
void SpanRow(const Command& c, const Tri& t, const DrawUniforms& u, std::uint8_t* dst, float uRow, float vRow, float py,
             int y, float invW, std::int64_t xs, std::int64_t xe, Color* buffer) {
  for (std::int64_t x = xs; x <= xe; x += kSpanChunk) {
    const int n = static_cast<int>(std::min<std::int64_t>(kSpanChunk, xe - x + 1));
    SpanIn in;
    // The values in first are those of column 0 for every chunk, and x0 says where the chunk
    // begins, so the split into chunks does not change the base of the interpolation.
    in.first.u = uRow;
    in.first.v = vRow;
    in.first.px = 0;
    in.first.py = py;
    in.first.color = t.color;
    for (int i = 0; i < 4; ++i) in.first.tangent[i] = t.p[kT0 + i].Row(y);
    in.first.dudx = t.dudx, in.first.dvdx = t.dvdx, in.first.dudy = t.dudy, in.first.dvdy = t.dvdy;
    in.du = t.p[kU].cx;
    in.dv = t.p[kV].cx;
    in.x0 = static_cast<int>(x);
    in.invWidth = invW;
    in.level = t.level0;
    std::uint8_t* d = dst + x * 4;
    // A true result means the pass has already blended into the target; otherwise its colours go
    // to the buffer and are blended below.
    if (c.pass.spanBlend && c.pass.spanBlend(in, n, u, d)) continue;
    c.pass.span(in, n, u, buffer);
    if (c.pass.blend == BlendMode::AlphaOver) {
      rows::AlphaOverRow(buffer, n, d);
    } else if (c.pass.blend == BlendMode::Replace) {
      rows::ReplaceRow(buffer, n, d);
    } else {
      for (int i = 0; i < n; ++i) BlendPixel(c.pass.blend, buffer[i], d + 4 * i);
    }
  }
}

// Pixels [xs, xe] of row y of a perspective triangle through the pass's batch form: the depth test first, then the
// texture coordinates (and colours) of the pixels that passed, computed exactly as the per-pixel road does.
void GatherRow(const Command& c, const Tri& t, const DrawUniforms& u, std::uint8_t* dst, float* depth_row, float zRow,
               float wRow, int y, std::int64_t xs, std::int64_t xe, Color* buffer) {
  // Pixels that passed are packed together, so their columns are kept here to find each one's
  // place in the row again.
  int xsAt[kSpanChunk];
  float us[kSpanChunk], vs[kSpanChunk];
  alignas(Color) unsigned char colourStorage[sizeof(Color) * kSpanChunk];
  Color* colours = reinterpret_cast<Color*>(colourStorage);
  const float uRow = t.p[kU].Row(y), vRow = t.p[kV].Row(y);
  float cRow[4] = {};
  if (!t.flatColor)
    for (int i = 0; i < 4; ++i) cRow[i] = t.p[kR + i].Row(y);
  GatherIn in;
  in.u = us, in.v = vs;
  in.colors = t.flatColor ? nullptr : colours;
  in.color = t.color;
  in.dudx = t.dudx, in.dvdx = t.dvdx, in.dudy = t.dudy, in.dvdy = t.dvdy;
  const bool test = c.depthTest && depth_row;
  std::int64_t x = xs;
  while (x <= xe) {
    int n = 0;
    for (; x <= xe && n < kSpanChunk; ++x) {
      const float fx = static_cast<float>(x);
      if (test) {
        const float z = zRow + t.z.cx * fx;
        // Equal depth passes, so geometry drawn again at the same depth still shows.
        if (z > depth_row[x]) continue;
        if (c.depthWrite) depth_row[x] = z;
      }
      // Recovers w from the interpolated 1 / w; multiplying by it undoes the division made in
      // SetupTriangle.
      const float w = 1.0f / (wRow + t.invw.cx * fx);
      us[n] = (uRow + t.p[kU].cx * fx) * w;
      vs[n] = (vRow + t.p[kV].cx * fx) * w;
      if (!t.flatColor)
        colours[n] = Color{(cRow[0] + t.p[kR].cx * fx) * w, (cRow[1] + t.p[kG].cx * fx) * w,
                           (cRow[2] + t.p[kB].cx * fx) * w, (cRow[3] + t.p[kA].cx * fx) * w};
      xsAt[n++] = static_cast<int>(x);
    }
    // Nothing was gathered only when the rest of the row failed the depth test, so the outer loop
    // ends here.
    if (n == 0) continue;
    c.pass.gather(in, n, u, buffer);
    if (c.pass.blend == BlendMode::Replace) {
      for (int i = 0; i < n; ++i) {
        std::uint8_t* d = dst + static_cast<std::size_t>(xsAt[i]) * 4;
        const Color& s = buffer[i];
        d[0] = Color::ToByte(s.a), d[1] = Color::ToByte(s.r), d[2] = Color::ToByte(s.g), d[3] = Color::ToByte(s.b);
      }
    } else {
      for (int i = 0; i < n; ++i) BlendPixel(c.pass.blend, buffer[i], dst + static_cast<std::size_t>(xsAt[i]) * 4);
    }
  }
}

// Finds the covered columns of each row in this band, then colours them by one of three roads:
// whole spans for affine triangles with constant colour and tangent, gathered batches for
// perspective ones, or pixel by pixel when the pass offers no fitting form.
void RunTriangle(const Command& c, const Tri& t, const DrawUniforms& u, const BandContext& ctx, int r0, int r1) {
  // The triangle's last row is inclusive and the band's end is not, hence r1 - 1.
  const int ya = std::max(t.y0, r0), yb = std::min(t.y1, r1 - 1);
  // Left unconstructed: Color's member initialisers would clear 4 KB for every triangle of every band.
  alignas(Color) unsigned char storage[sizeof(Color) * kSpanChunk];
  Color* buffer = reinterpret_cast<Color*>(storage);
  const bool use_span = c.pass.span && !t.perspective && t.flatColor && t.flatTangentX;
  const bool use_gather = c.pass.gather && t.perspective;
  for (int y = ya; y <= yb; ++y) {
    std::int64_t xs = t.x0, xe = t.x1;
    bool empty = false;
    for (int k = 0; k < 3 && !empty; ++k) {
      // Solves each edge for x instead of testing every pixel. A positive step bounds the left:
      // row -1000, step 512 and threshold 0 start at column 2. A negative step bounds the right:
      // row 1000, step -512 and threshold 1 end at column 1.
      const std::int64_t row = t.e0[k] + t.eb[k] * y;
      if (t.ea[k] > 0) {
        xs = std::max(xs, CeilDiv(t.thr[k] - row, t.ea[k]));
      } else if (t.ea[k] < 0) {
        xe = std::min(xe, FloorDiv(t.thr[k] - row, t.ea[k]));
      } else if (row < t.thr[k]) {
        empty = true;
      }
    }
    if (empty || xs > xe) continue;
    std::uint8_t* dst = ctx.color + (static_cast<std::size_t>(y) * ctx.width) * 4;
    // The pixel centre as a fraction of the target's height, not of the viewport's: row 0 of 100
    // gives 0.005.
    const float py = (static_cast<float>(y) + 0.5f) * ctx.invH;
    const float uRow = t.p[kU].Row(y), vRow = t.p[kV].Row(y);
    float* depth_row = ctx.depth ? ctx.depth + static_cast<std::size_t>(y) * ctx.width : nullptr;
    const float zRow = t.z.Row(y);
    if (use_span) {
      // Under a depth test the row falls into runs of pixels that pass; each run is a span of its own. A triangle
      // covers each pixel once, so testing the whole row before colouring it decides exactly as pixel by pixel.
      std::int64_t run = xs, runEnd = xe;
      while (run <= xe) {
        if (c.depthTest && depth_row) {
          // Skips the pixels hidden by nearer geometry to find where the next visible run starts.
          for (; run <= xe && zRow + t.z.cx * static_cast<float>(run) > depth_row[run]; ++run) {
          }
          if (run > xe) break;
          for (runEnd = run; runEnd <= xe; ++runEnd) {
            const float z = zRow + t.z.cx * static_cast<float>(runEnd);
            if (z > depth_row[runEnd]) break;
            depth_row[runEnd] = z;
          }
          // The loop stopped one past the last passing pixel. The pixel at run had just passed the
          // same test, so the run holds at least one.
          --runEnd;
        }
        SpanRow(c, t, u, dst, uRow, vRow, py, y, ctx.invW, run, runEnd, buffer);
        run = runEnd + 1;
        // Without a depth test the first run already reaches xe, and the loop ends after one span.
        runEnd = xe;
      }
      continue;
    }
    const float wRow = t.invw.Row(y);
    if (use_gather) {
      GatherRow(c, t, u, dst, depth_row, zRow, wRow, y, xs, xe, buffer);
      continue;
    }
    float rowAttr[kAttrs];
    for (int i = 0; i < kAttrs; ++i) rowAttr[i] = t.p[i].Row(y);
    FragmentIn in;
    in.py = py;
    in.dudx = t.dudx, in.dvdx = t.dvdx, in.dudy = t.dudy, in.dvdy = t.dvdy;
    for (std::int64_t x = xs; x <= xe; ++x) {
      const float fx = static_cast<float>(x);
      if (c.depthTest && depth_row) {
        const float z = zRow + t.z.cx * fx;
        if (z > depth_row[x]) continue;
        if (c.depthWrite) depth_row[x] = z;
      }
      float a[kAttrs];
      for (int i = 0; i < kAttrs; ++i) a[i] = rowAttr[i] + t.p[i].cx * fx;
      // Undoes the division by w for all attributes at once; affine triangles already hold the
      // final values.
      if (t.perspective) {
        const float w = 1.0f / (wRow + t.invw.cx * fx);
        for (float& v : a) v *= w;
      }
      in.u = a[kU];
      in.v = a[kV];
      in.px = (fx + 0.5f) * ctx.invW;
      in.color = t.flatColor ? t.color : Color{a[kR], a[kG], a[kB], a[kA]};
      for (int i = 0; i < 4; ++i) in.tangent[i] = a[kT0 + i];
      BlendPixel(c.pass.blend, c.pass.fragment(in, u), dst + x * 4);
    }
  }
}

void RunBand(const Pending& p, const BandContext& ctx, int band) {
  const int r0 = band * kBandRows, r1 = std::min(ctx.height, r0 + kBandRows);
  // Recorded order is kept within a band, since blending and clears depend on what is already
  // there.
  for (const Command& c : p.commands) {
    if (c.clear) {
      RunClear(c, ctx, r0, r1);
      continue;
    }
    const DrawUniforms& u = p.uniforms[static_cast<std::size_t>(c.uniforms)];
    for (int i = 0; i < c.triCount; ++i) {
      const Tri& t = p.tris[static_cast<std::size_t>(c.firstTri + i)];
      // A triangle crossing several bands is run by each of them, limited to that band's rows.
      if (t.y1 < r0 || t.y0 >= r1) continue;
      RunTriangle(c, t, u, ctx, r0, r1);
    }
  }
}

void Begin(RenderTarget& target) {
  // Flush also forgets the old target, so the new one must be set after it.
  if (g_pending.target != &target) Rasterizer::Flush();
  g_pending.target = &target;
}

}  // namespace

void Rasterizer::DrawTriangles(RenderTarget& target, const RectInt& viewport, std::span<const RasterVertex> triangles,
                               const ShaderPass& pass, const DrawUniforms& uniforms) {
  // Leftover vertices that do not fill a triple are ignored by the loop below.
  if (!pass.fragment || triangles.size() < 3 || !target.alive()) return;
  const RectInt clip = viewport.ClippedTo(target.width(), target.height());
  if (clip.empty()) return;
  Begin(target);
  target.colorData();  // creates the target on first use
  Command c;
  c.pass = pass;
  c.depthWrite = pass.blend == BlendMode::Replace && target.depthBits() > 0;
  // A pass that writes depth also tests it; a blended pass tests only when it asks to and the
  // target has depth.
  c.depthTest = c.depthWrite || (pass.depthTestBlended && target.depthBits() > 0);
  c.firstTri = static_cast<int>(g_pending.tris.size());
  // Copied because the draw runs later, when the caller's object may be gone.
  g_pending.uniforms.push_back(uniforms);
  c.uniforms = static_cast<int>(g_pending.uniforms.size()) - 1;

  // Decided once for the whole draw by exact comparison, so a single differing w makes every
  // triangle of it perspective.
  bool perspective = false;
  for (const RasterVertex& v : triangles) perspective = perspective || v.w != triangles[0].w;
  // The full viewport, not the clipped one, sets the scale; otherwise a viewport partly off the
  // target would squeeze its picture.
  const float vx = static_cast<float>(viewport.x), vy = static_cast<float>(viewport.y);
  const float vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
  // Each of the six planes adds at most one vertex to a convex polygon, so a triangle grows to
  // nine at most.
  RasterVertex poly[12], scratch[12];
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    poly[0] = triangles[i], poly[1] = triangles[i + 1], poly[2] = triangles[i + 2];
    bool finite = true;
    for (int k = 0; k < 3; ++k)
      finite = finite && std::isfinite(poly[k].x) && std::isfinite(poly[k].y) && std::isfinite(poly[k].z) &&
               std::isfinite(poly[k].w);
    if (!finite) continue;  // broken geometry draws nothing
    const int n = ClipPolygon(poly, 3, scratch);
    if (n < 3) continue;
    bool in_front = true;
    // The near and far planes together leave w >= 0, but zero can remain, as in a vertex of all
    // zeros, and 1 / w would then be infinite.
    for (int k = 0; k < n; ++k) in_front = in_front && poly[k].w > 1e-20f;
    if (!in_front) continue;
    ScreenVertex sv[12];
    for (int k = 0; k < n; ++k) {
      const RasterVertex& v = poly[k];
      const float iw = 1.0f / v.w;
      // In a viewport 100 pixels wide starting at 20, NDC 0 lands on 70, stored as 17920 in 1/256
      // pixels.
      const float sx = vx + (v.x * iw * 0.5f + 0.5f) * vw, sy = vy + (v.y * iw * 0.5f + 0.5f) * vh;
      sv[k] = {static_cast<std::int64_t>(std::llround(sx * 256.0f)),
               static_cast<std::int64_t>(std::llround(sy * 256.0f)), v.z * iw * 0.5f + 0.5f, iw, &poly[k]};
    }
    if (pass.cull != CullMode::Off) {
      // The clipped polygon keeps the triangle's winding; its signed area on the target decides.
      double area = 0;
      for (int k = 0; k < n; ++k) {
        const ScreenVertex& a = sv[k];
        const ScreenVertex& b = sv[(k + 1) % n];
        area +=
            static_cast<double>(a.X) * static_cast<double>(b.Y) - static_cast<double>(b.X) * static_cast<double>(a.Y);
      }
      // Positive area is counter-clockwise with y up and counts as a back face. Zero area is
      // dropped in both modes.
      if (pass.cull == CullMode::Back ? area >= 0 : area <= 0) continue;
    }
    // A convex polygon splits into a fan around its first vertex: 0 1 2 3 becomes (0, 1, 2) and
    // (0, 2, 3).
    for (int k = 1; k + 1 < n; ++k) SetupTriangle(sv[0], sv[k], sv[k + 1], clip, perspective, uniforms, g_pending.tris);
  }
  c.triCount = static_cast<int>(g_pending.tris.size()) - c.firstTri;
  // Nothing survived clipping or culling, so no command is recorded and the uniforms just added
  // are taken back.
  if (c.triCount == 0) {
    g_pending.uniforms.pop_back();
    return;
  }
  g_pending.commands.push_back(c);
}

// Recorded in order with the draws, not done at once, so draws recorded earlier still run before
// it.
void Rasterizer::Clear(RenderTarget& target, bool clearDepth, bool clearColor, const Color& color, float depth,
                       const RectInt& rect) {
  if (!target.alive() || (!clearDepth && !clearColor)) return;
  const RectInt area = rect.ClippedTo(target.width(), target.height());
  if (area.empty()) return;
  Begin(target);
  target.colorData();
  Command c;
  c.clear = true;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  const Color32 c32 = color.To32();
  c.argb[0] = c32.a, c.argb[1] = c32.r, c.argb[2] = c32.g, c.argb[3] = c32.b;
  c.depth = depth;
  c.rect = area;
  g_pending.commands.push_back(c);
}

void Rasterizer::Flush() {
  // A target can be set without any command when every triangle of its draws was dropped; Reset
  // then forgets it.
  if (!g_pending.target || g_pending.commands.empty()) {
    g_pending.Reset();
    return;
  }
  RenderTarget& target = *g_pending.target;
  BandContext ctx{target.colorData(),
                  target.depthData(),
                  target.width(),
                  target.height(),
                  1.0f / static_cast<float>(target.width()),
                  1.0f / static_cast<float>(target.height())};
  const int bands = (ctx.height + kBandRows - 1) / kBandRows;
  // The bands read g_pending and ctx by reference, so the batch may be reset only once every band
  // has finished.
  RenderWorkers::Run(bands, [&](int band) { RunBand(g_pending, ctx, band); });
  g_pending.Reset();
}

bool Rasterizer::HasPending() { return !g_pending.commands.empty(); }

bool Rasterizer::PendingFor(const RenderTarget* target) {
  return g_pending.target == target && !g_pending.commands.empty();
}

void Rasterizer::DiscardFor(const RenderTarget* target) {
  // Compares the pointer without following it. Null matches only an idle batch, where Reset
  // changes nothing.
  if (g_pending.target == target) g_pending.Reset();
}

}  // namespace engine
