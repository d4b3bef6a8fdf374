#include "backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace art {
namespace {

using Colour = std::array<uint8_t, 3>;
constexpr Colour kLine = {26, 26, 26};

// Soft colour sets; a backdrop takes one by its seed so that the drawing in front stays the subject.
constexpr std::array<std::array<Colour, 4>, 6> kPalettes = {{
    {{{250, 226, 200}, {255, 244, 214}, {236, 214, 236}, {214, 232, 246}}},
    {{{214, 240, 222}, {238, 248, 214}, {200, 228, 236}, {246, 236, 210}}},
    {{{252, 222, 222}, {255, 238, 226}, {230, 220, 246}, {222, 244, 240}}},
    {{{226, 236, 250}, {240, 232, 252}, {214, 246, 238}, {250, 246, 220}}},
    {{{255, 236, 204}, {250, 214, 196}, {224, 242, 210}, {210, 226, 246}}},
    {{{236, 226, 214}, {222, 236, 222}, {244, 222, 230}, {226, 232, 244}}},
}};

// Strong colours for pattern pictures, where the pattern is the subject.
constexpr std::array<Colour, 8> kVivid = {{{239, 83, 80},
                                           {255, 167, 38},
                                           {255, 238, 88},
                                           {102, 187, 106},
                                           {38, 198, 218},
                                           {66, 165, 245},
                                           {126, 87, 194},
                                           {236, 64, 122}}};

uint32_t Hash(uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return static_cast<uint32_t>(v);
}

// A sliver where a cell's edge meets the border or another edge at a shallow angle would become a speck once the
// lines are drawn (a room too small to tap, or black once the build turns it into line art): every connected
// piece under this share of the picture joins the neighbour it shares the longest border with.
constexpr double kMinPieceShare = 0.0005;

void MergeSlivers(int w, int h, std::vector<int64_t>* cell) {
  const size_t n = cell->size();
  const size_t min_piece = static_cast<size_t>(kMinPieceShare * static_cast<double>(n));
  std::vector<int32_t> piece(n, -1);
  std::vector<size_t> stack, members;
  int32_t next = 0;
  for (size_t start = 0; start < n; ++start) {
    if (piece[start] >= 0) continue;
    const int64_t id = (*cell)[start];
    members.clear();
    stack.assign(1, start);
    piece[start] = next;
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      members.push_back(i);
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      for (const auto& [nx, ny] :
           {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const size_t j = static_cast<size_t>(ny) * w + nx;
        if (piece[j] < 0 && (*cell)[j] == id) piece[j] = next, stack.push_back(j);
      }
    }
    ++next;
    if (members.size() >= min_piece) continue;
    // The neighbour with the longest shared border takes the piece.
    std::vector<std::pair<int64_t, int>> borders;
    for (const size_t i : members) {
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      for (const auto& [nx, ny] :
           {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int64_t other = (*cell)[static_cast<size_t>(ny) * w + nx];
        if (other == id) continue;
        auto it = std::find_if(borders.begin(), borders.end(), [&](const auto& b) { return b.first == other; });
        if (it == borders.end()) borders.emplace_back(other, 1);
        else ++it->second;
      }
    }
    if (borders.empty()) continue;
    const int64_t into = std::max_element(borders.begin(), borders.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                         })->first;
    for (const size_t i : members) (*cell)[i] = into;
  }
}

// Paints every pixel by the cell it falls in and outlines the cells in line art. The picture's border is not
// outlined: an edge meeting a drawn frame at a shallow angle pinches off a black wedge there.
Rgba8Image DrawCells(int w, int h, uint32_t seed, bool vivid, const std::function<int64_t(int, int)>& cell_of) {
  std::vector<int64_t> cell(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cell[static_cast<size_t>(y) * w + x] = cell_of(x, y);
  MergeSlivers(w, h, &cell);
  const auto& palette = kPalettes[seed % kPalettes.size()];
  Rgba8Image out;
  out.width = w;
  out.height = h;
  out.pixels.assign(cell.size() * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y) * w + x;
      bool edge = (x + 1 < w && cell[i + 1] != cell[i]) || (x > 0 && cell[i - 1] != cell[i]) ||
                  (y + 1 < h && cell[i + w] != cell[i]) || (y > 0 && cell[i - w] != cell[i]);
      const uint32_t pick = Hash(static_cast<uint64_t>(cell[i]) * 31 + seed);
      const Colour& c = edge ? kLine : vivid ? kVivid[pick % kVivid.size()] : palette[pick % palette.size()];
      uint8_t* p = &out.pixels[i * 4];
      p[0] = c[0], p[1] = c[1], p[2] = c[2];
    }
  }
  return out;
}

struct Polar {
  double r, theta;  // theta in [0, 2pi)
};

Polar ToPolar(int x, int y, int w, int h) {
  double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
  double t = std::atan2(dy, dx);
  if (t < 0) t += 2 * std::numbers::pi;
  return {std::sqrt(dx * dx + dy * dy), t};
}

}  // namespace

bool ParseBackdrop(const std::string& text, BackdropSpec* spec) {
  std::string kind = text, rest;
  if (auto colon = text.find(':'); colon != std::string::npos)
    kind = text.substr(0, colon), rest = text.substr(colon + 1);
  if (kind == "none") spec->kind = BackdropKind::None;
  else if (kind == "tiles") spec->kind = BackdropKind::Tiles;
  else if (kind == "rays") spec->kind = BackdropKind::Rays;
  else if (kind == "rings") spec->kind = BackdropKind::Rings;
  else if (kind == "mandala") spec->kind = BackdropKind::Mandala;
  else return false;
  if (!rest.empty()) {
    size_t used = 0;
    try {
      spec->cells = std::stoi(rest, &used);
      if (used < rest.size() && rest[used] == ':')
        spec->seed = static_cast<uint32_t>(std::stoul(rest.substr(used + 1)));
    } catch (...) {
      return false;
    }
  }
  return spec->cells > 0 && spec->cells <= 4000;
}

Rgba8Image DrawBackdrop(const BackdropSpec& spec, int w, int h) {
  const int cells = spec.cells;
  switch (spec.kind) {
    case BackdropKind::None: {
      Rgba8Image blank;
      blank.width = w;
      blank.height = h;
      blank.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
      return blank;
    }
    case BackdropKind::Tiles: {
      // Jittered grid points; each pixel belongs to its nearest point (a Voronoi tiling).
      int columns = std::max(1, static_cast<int>(std::round(std::sqrt(cells * static_cast<double>(w) / h))));
      int rows = std::max(1, (cells + columns - 1) / columns);
      double cw = static_cast<double>(w) / columns, ch = static_cast<double>(h) / rows;
      std::vector<std::pair<double, double>> points;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
          uint32_t a = Hash(spec.seed * 7919ULL + r * 104729ULL + c), b = Hash(a);
          points.emplace_back((c + 0.15 + 0.7 * (a % 1000) / 1000.0) * cw, (r + 0.15 + 0.7 * (b % 1000) / 1000.0) * ch);
        }
      return DrawCells(w, h, spec.seed, spec.vivid, [&](int x, int y) -> int64_t {
        int gc = std::clamp(static_cast<int>(x / cw), 0, columns - 1),
            gr = std::clamp(static_cast<int>(y / ch), 0, rows - 1);
        int best = 0;
        double best_d = 1e300;
        for (int r = std::max(0, gr - 2); r <= std::min(rows - 1, gr + 2); ++r)
          for (int c = std::max(0, gc - 2); c <= std::min(columns - 1, gc + 2); ++c) {
            auto [px, py] = points[r * columns + c];
            double d = (px - x) * (px - x) + (py - y) * (py - y);
            if (d < best_d) best_d = d, best = r * columns + c;
          }
        return best;
      });
    }
    case BackdropKind::Rays: {
      // Rays from the centre, cut into bands so that no cell is too long to paint comfortably.
      // Every other band is turned by half a ray, so no ray edge runs straight across the picture; the centre
      // holds a few wide cells instead of a knot of thin ones.
      double band = std::max(w, h) / 7.0;
      return DrawCells(w, h, spec.seed, spec.vivid, [&](int x, int y) -> int64_t {
        Polar p = ToPolar(x, y, w, h);
        int ring = std::max(0, static_cast<int>((p.r + 0.35 * band * std::sin(p.theta * 3)) / band));
        const int rays = ring == 0 ? std::min(cells, 5) : cells;
        int ray = static_cast<int>(p.theta / (2 * std::numbers::pi) * rays + (ring % 2) * 0.5) % rays;
        return static_cast<int64_t>(ring) * 4096 + ray;
      });
    }
    case BackdropKind::Rings: {
      double step = std::max(w, h) * 0.75 / cells;
      return DrawCells(w, h, spec.seed, spec.vivid, [&](int x, int y) -> int64_t {
        Polar p = ToPolar(x, y, w, h);
        int ring = static_cast<int>((p.r + 0.3 * step * std::sin(p.theta * 8)) / step);
        // Each ring's sectors start at their own angle (golden-ratio steps), so the sector edges of neighbouring
        // rings never line up into a straight seam through the centre.
        const int sectors = 5 + 2 * std::max(0, ring);
        const double turn = std::fmod(std::max(0, ring) * 0.6180339887, 1.0);
        int sector = static_cast<int>(p.theta / (2 * std::numbers::pi) * sectors + turn) % sectors;
        return static_cast<int64_t>(std::max(0, ring)) * 4096 + sector;
      });
    }
    case BackdropKind::Mandala: {
      // Petal rings: each ring's outer edge is scalloped, and each ring has twice the petals of the one inside.
      double step = std::min(w, h) * 0.5 / (cells + 1);
      return DrawCells(w, h, spec.seed, spec.vivid, [&](int x, int y) -> int64_t {
        Polar p = ToPolar(x, y, w, h);
        int ring = 0;
        for (; ring < 64; ++ring) {
          int petals = 6 << std::min(ring / 2, 3);
          double edge = (ring + 1) * step + 0.45 * step * std::abs(std::sin(p.theta * petals / 2.0));
          if (p.r < edge) break;
        }
        int petals = 6 << std::min(ring / 2, 3);
        int petal = static_cast<int>(p.theta / (2 * std::numbers::pi) * petals + (ring % 2) * 0.5) % petals;
        return static_cast<int64_t>(ring) * 4096 + petal;
      });
    }
  }
  return DrawBackdrop({}, w, h);
}

void CompositeOver(const Rgba8Image& top, Rgba8Image* bottom) {
  for (size_t i = 0; i + 3 < top.pixels.size() && i + 3 < bottom->pixels.size(); i += 4) {
    float a = top.pixels[i + 3] / 255.0f;
    for (int c = 0; c < 3; ++c)
      bottom->pixels[i + c] = static_cast<uint8_t>(top.pixels[i + c] * a + bottom->pixels[i + c] * (1 - a) + 0.5f);
    bottom->pixels[i + 3] = 255;
  }
}

}  // namespace art
