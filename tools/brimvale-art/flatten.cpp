/*
 * Turns a drawing into flat paintable areas separated by dark lines. Flatten classifies each pixel
 * as line art or paintable, picks a small palette with KMeans from the paintable ones, and labels
 * each of them with its nearest palette entry. It then smooths the labels, floods them into
 * connected regions, merges small regions through Dsu, and draws the result with lines along the
 * remaining borders. The label array carries the state between these steps, so their order
 * matters: regions must be built after smoothing, and borders found after merging.
 */
#include "flatten.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <numeric>

#include "paint/authoring/PictureBuilder.h"

namespace art {
namespace {

// Shares the label array with palette indexes. Flatten clamps the colour count to 64, so indexes
// stop at 63 and cannot collide with it.
constexpr uint8_t kLine = 255;
constexpr std::array<uint8_t, 3> kLineColour = {26, 26, 26};
constexpr float kMinFillLuma = 96;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

float Distance2(const Rgb& a, const Rgb& b) {
  // Weighted so that the eye's sensitivity to green outranks red and blue.
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // Left squared: nearest-colour searches only compare distances, and the seeding in KMeans uses
  // the square as its weight.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Small deterministic generator so that a picture flattens the same way on every machine.
struct Lcg {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, which repeat with short periods in a generator of this kind. The
    // result has 24 bits, and KMeans divides by 1 << 24 to get a fraction below 1.
    return state >> 8;
  }
};

// Keeps a pixel when the whole (2r+1)-wide run around it along one axis is set.
std::vector<uint8_t> MinFilter(const std::vector<uint8_t>& mask, int w, int h, int r, bool horizontal) {
  std::vector<uint8_t> out(mask.size(), 0);
  const int lines = horizontal ? h : w, len = horizontal ? w : h;
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> size_t {
      return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l;
    };
    int run = 0;  // length of the set run ending at i
    std::vector<int> runs(len);
    for (int i = 0; i < len; ++i) runs[i] = run = mask[at(i)] ? run + 1 : 0;
    // A pixel survives if the run covering [i - r, i + r] is complete.
    for (int i = 0; i < len; ++i) {
      // The window is clipped at the picture edge, so pixels outside do not count against the
      // mask. With r = 3 and i = 0 it covers 0 to 3, and a run of 4 is enough instead of 7.
      int end = std::min(len - 1, i + r), start = std::max(0, i - r);
      out[at(i)] = runs[end] >= end - start + 1 ? 1 : 0;
    }
  }
  return out;
}

// Sets a pixel when at least one pixel within r along the axis is set. This is the same as saying
// that its inverted window is not complete, so MinFilter does the work on the inverted mask.
std::vector<uint8_t> MaxFilter(const std::vector<uint8_t>& mask, int w, int h, int r, bool horizontal) {
  std::vector<uint8_t> inverted(mask.size());
  for (size_t i = 0; i < mask.size(); ++i) inverted[i] = mask[i] ? 0 : 1;
  std::vector<uint8_t> out = MinFilter(inverted, w, h, r, horizontal);
  for (auto& v : out) v = v ? 0 : 1;
  return out;
}

// Returns up to k centres, and the same ones for the same samples and seed. The first centre is a
// random sample; later ones are drawn with a chance proportional to their distance from the
// centres so far, which spreads the palette over distinct colours.
std::vector<Rgb> KMeans(const std::vector<Rgb>& samples, int k, uint32_t seed) {
  std::vector<Rgb> centres;
  if (samples.empty()) return centres;
  Lcg rng{seed};
  centres.push_back(samples[rng.Next() % samples.size()]);
  std::vector<float> nearest(samples.size(), std::numeric_limits<float>::max());
  while (static_cast<int>(centres.size()) < k) {
    double total = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      // Comparing with the newest centre is enough, since the minimum over the earlier ones is
      // already stored.
      nearest[i] = std::min(nearest[i], Distance2(samples[i], centres.back()));
      total += nearest[i];
    }
    // Every sample equals a centre, so there are fewer distinct colours than k. The palette stays
    // shorter and callers must use its real size.
    if (total <= 0) break;
    double pick = (rng.Next() / static_cast<double>(1u << 24)) * total;
    // Falls back to the last sample if rounding leaves pick just above zero after the loop. For
    // weights 0, 4, 12 and a draw of 0.5, pick goes 8, 8, 4, -8 and the third sample is chosen.
    size_t chosen = samples.size() - 1;
    for (size_t i = 0; i < samples.size(); ++i) {
      pick -= nearest[i];
      if (pick <= 0) {
        chosen = i;
        break;
      }
    }
    centres.push_back(samples[chosen]);
  }
  std::vector<int> owner(samples.size(), 0);
  for (int iteration = 0; iteration < 20; ++iteration) {
    std::vector<Rgb> sums(centres.size());
    std::vector<int> counts(centres.size(), 0);
    for (size_t i = 0; i < samples.size(); ++i) {
      int best = 0;
      float best_d = std::numeric_limits<float>::max();
      for (size_t c = 0; c < centres.size(); ++c) {
        float d = Distance2(samples[i], centres[c]);
        if (d < best_d) best_d = d, best = static_cast<int>(c);
      }
      owner[i] = best;
      sums[best].r += samples[i].r, sums[best].g += samples[i].g, sums[best].b += samples[i].b;
      ++counts[best];
    }
    for (size_t c = 0; c < centres.size(); ++c) {
      // A centre that owns no samples keeps its place, which also avoids dividing by zero.
      if (counts[c]) centres[c] = {sums[c].r / counts[c], sums[c].g / counts[c], sums[c].b / counts[c]};
    }
  }
  return centres;
}

// Tracks merged regions. There is no union method: Flatten links one root under another itself,
// because the surviving root decides the colour of the group.
struct Dsu {
  std::vector<int> parent;
  explicit Dsu(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int Find(int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  }
};

}  // namespace

Rgba8Image Flatten(const Rgba8Image& source, const FlattenOptions& options, FlattenStats* stats,
                   const std::vector<uint8_t>* backdrop) {
  const int w = source.width, h = source.height;
  const size_t n = static_cast<size_t>(w) * h;

  // Composite over white: the drawing's transparent parts are the paper.
  std::vector<Rgb> colour(n);
  std::vector<uint8_t> dark(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &source.pixels[i * 4];
    float a = p[3] / 255.0f;
    // At alpha 0 the stored colour drops out and the pixel becomes pure white, so hidden dark
    // values are not mistaken for lines.
    Rgb c{p[0] * a + 255 * (1 - a), p[1] * a + 255 * (1 - a), p[2] * a + 255 * (1 - a)};
    colour[i] = c;
    dark[i] = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) < options.dark_luma ? 1 : 0;
  }

  // Thin dark strokes are line art; wide dark areas (a black cat, a ladybird's spots) stay paintable.
  const int r = options.thick_dark_radius;
  // A horizontal and a vertical pass together test a square of side 2r + 1. With r = 3, a stroke 6
  // pixels wide away from the edges vanishes, while one 7 wide shrinks to a single column that the
  // max filter grows back to 7.
  std::vector<uint8_t> thick = MinFilter(MinFilter(dark, w, h, r, true), w, h, r, false);
  thick = MaxFilter(MaxFilter(thick, w, h, r, true), w, h, r, false);

  std::vector<uint8_t> label(n, kLine);
  std::vector<Rgb> samples;
  // Caps the clustering cost: a 1024 x 1024 picture gives a stride of 17 and visits about 61,700
  // pixels.
  const size_t stride = std::max<size_t>(1, n / 60000);
  for (size_t i = 0; i < n; i += stride) {
    if (!dark[i] || thick[i]) samples.push_back(colour[i]);
  }
  std::vector<Rgb> palette = KMeans(samples, std::clamp(options.colours, 2, 64), options.seed);
  // Paintable colours stay clearly lighter than line art, so that the picture tool never takes a
  // dark fill for a line.
  for (Rgb& c : palette) {
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    if (luma < kMinFillLuma) {
      float lift = kMinFillLuma - luma;
      c = {std::min(255.0f, c.r + lift), std::min(255.0f, c.g + lift), std::min(255.0f, c.b + lift)};
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (dark[i] && !thick[i]) continue;
    int best = 0;
    float best_d = std::numeric_limits<float>::max();
    for (size_t c = 0; c < palette.size(); ++c) {
      float d = Distance2(colour[i], palette[c]);
      if (d < best_d) best_d = d, best = static_cast<int>(c);
    }
    label[i] = static_cast<uint8_t>(best);
  }

  // A majority filter removes the speckle that anti-aliasing leaves along colour edges.
  for (int pass = 0; pass < 2; ++pass) {
    // Votes read label and write next, so the outcome does not depend on scan order.
    std::vector<uint8_t> next = label;
    for (int y = 1; y + 1 < h; ++y) {
      for (int x = 1; x + 1 < w; ++x) {
        size_t i = static_cast<size_t>(y) * w + x;
        if (label[i] == kLine) continue;
        std::array<int, 64> votes{};
        int best = label[i], best_votes = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            uint8_t l = label[i + dy * w + dx];
            if (l == kLine) continue;
            if (++votes[l] > best_votes) best_votes = votes[l], best = l;
          }
        }
        // Five of nine is a strict majority. A lone pixel among eight of another colour flips, but
        // one on a straight edge has six votes of its own and stays. Line pixels do not vote, so
        // lines neither spread nor shrink here.
        if (best_votes >= 5) next[i] = static_cast<uint8_t>(best);
      }
    }
    label.swap(next);
  }

  // Connected regions of one colour (4-neighbour), then merge the tiny ones into their widest neighbour.
  std::vector<int> region(n, -1);
  std::vector<int> size;
  std::vector<int> stack;
  for (size_t start = 0; start < n; ++start) {
    if (label[start] == kLine || region[start] >= 0) continue;
    int id = static_cast<int>(size.size());
    size.push_back(0);
    stack.assign(1, static_cast<int>(start));
    // Marked when pushed, not when popped, so that a pixel enters the stack only once and size
    // counts it once.
    region[start] = id;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      ++size[id];
      int x = i % w, y = i / w;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& p : next) {
        if (p[0] < 0 || p[1] < 0 || p[0] >= w || p[1] >= h) continue;
        int j = p[1] * w + p[0];
        if (region[j] < 0 && label[j] == label[i]) {
          region[j] = id;
          stack.push_back(j);
        }
      }
    }
  }
  const int regions = static_cast<int>(size.size());
  // Groups pixel indexes by region: those of s lie in pixels from first[s] up to first[s + 1].
  // Sizes 3 and 2 give first = 0, 3, 5.
  std::vector<int> first(regions + 1, 0);
  for (size_t i = 0; i < n; ++i)
    if (region[i] >= 0) ++first[region[i] + 1];
  std::partial_sum(first.begin(), first.end(), first.begin());
  std::vector<int> pixels(first.back()), fill(first.begin(), first.end() - 1);
  for (size_t i = 0; i < n; ++i)
    if (region[i] >= 0) pixels[fill[region[i]]++] = static_cast<int>(i);

  std::vector<int> order(regions);
  std::iota(order.begin(), order.end(), 0);
  // Smallest first, so tiny regions can join up before larger ones are judged. The stable sort
  // keeps ties in id order and the output repeatable.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[a] < size[b]; });
  Dsu dsu(regions);
  std::vector<int> merged_size = size;
  std::vector<uint8_t> to_line(regions, 0);
  std::vector<int> shared(regions, 0);
  std::vector<int> touched;
  for (int s : order) {
    // Tests the size of the whole group, so a region that has absorbed enough others is left
    // alone.
    if (merged_size[dsu.Find(s)] >= options.min_region) continue;
    touched.clear();
    for (int k = first[s]; k < first[s + 1]; ++k) {
      int i = pixels[k], x = i % w, y = i / w;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& p : next) {
        if (p[0] < 0 || p[1] < 0 || p[0] >= w || p[1] >= h) continue;
        int j = p[1] * w + p[0];
        if (region[j] < 0 || to_line[region[j]]) continue;
        int other = dsu.Find(region[j]);
        if (other == dsu.Find(s)) continue;
        if (shared[other]++ == 0) touched.push_back(other);
      }
    }
    int best = -1;
    for (int t : touched) {
      if (best < 0 || shared[t] > shared[best]) best = t;
      // Clears only the entries used, leaving shared all zero for the next region without a full
      // reset.
      shared[t] = 0;
    }
    if (best < 0) {
      to_line[s] = 1;  // enclosed by line art only: too small to paint
      continue;
    }
    merged_size[best] += merged_size[dsu.Find(s)];
    // The neighbour stays root and so gives its colour to the group.
    dsu.parent[dsu.Find(s)] = best;
  }

  // Region colours come from the palette of the region they merged into; borders become line art.
  Rgba8Image out;
  out.width = w;
  out.height = h;
  out.pixels.assign(n * 4, 255);
  std::vector<int> root(n, -1);
  for (size_t i = 0; i < n; ++i) {
    if (region[i] >= 0 && !to_line[region[i]]) root[i] = dsu.Find(region[i]);
  }
  std::vector<uint8_t> line(n, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y) * w + x;
      if (root[i] < 0) {
        line[i] = 1;
        continue;
      }
      // Looking right and down meets each neighbouring pair once. Both sides are marked, so a
      // border is two pixels thick.
      if (x + 1 < w && root[i + 1] >= 0 && root[i + 1] != root[i]) line[i] = line[i + 1] = 1;
      if (y + 1 < h && root[i + w] >= 0 && root[i + w] != root[i]) line[i] = line[i + w] = 1;
    }
  }
  std::vector<uint8_t> used_colour(palette.size(), 0);
  std::vector<uint8_t> used_region(regions, 0);
  for (size_t i = 0; i < n; ++i) {
    uint8_t* p = &out.pixels[i * 4];
    if (line[i]) {
      p[0] = kLineColour[0], p[1] = kLineColour[1], p[2] = kLineColour[2];
      continue;
    }
    int rid = root[i];
    // All pixels of a region share one label, so the first pixel of the root region gives the
    // colour. The pixel's own label may still be that of a region merged away.
    uint8_t l = label[pixels[first[rid]]];
    const Rgb& c = palette[l];
    p[0] = static_cast<uint8_t>(c.r + 0.5f), p[1] = static_cast<uint8_t>(c.g + 0.5f),
    p[2] = static_cast<uint8_t>(c.b + 0.5f);
    // Line pixels have already been skipped and stay opaque, even over the backdrop.
    if (backdrop && i < backdrop->size() && (*backdrop)[i]) p[3] = PictureBuilder::kBackdropAlpha;
    used_colour[l] = 1;
    used_region[rid] = 1;
  }
  if (stats) {
    // Counts only regions with a filled pixel left; one wholly covered by border lines is not
    // included.
    stats->regions = static_cast<int>(std::count(used_region.begin(), used_region.end(), 1));
    stats->colours = static_cast<int>(std::count(used_colour.begin(), used_colour.end(), 1));
  }
  return out;
}

}  // namespace art
