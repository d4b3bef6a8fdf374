#include "paint/authoring/PictureBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/render/image_codec.h"
#include "engine/render/texture_format.h"
#include "paint/session/LV_DrawColorTool.h"
#include "paint/processing/RoomFloodFill.h"
#include "paint/authoring/ColourDifference.h"
#include "paint/authoring/PalettePng.h"

namespace {

using engine::Color32;

constexpr int kPngLevel = 9;
constexpr std::uint8_t kLineThreshold = 255 - PictureBuilder::kLineFactorDiff;

int Luma(Color32 c) { return (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000; }
std::uint32_t Pack(Color32 c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}
Color32 Unpack(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

// Which colour each room colour is numbered as. Look-alike colours join the larger one (by area, so the colour a
// player sees most wins); then a colour whose biggest room is below the floor, which would leave a number only a
// magnifier finds, joins its nearest colour that has a room of that size.
struct ColourNumbers {
  std::unordered_map<std::uint32_t, std::uint32_t> numberedAs;
  int merged = 0;
  std::string error;
};

ColourNumbers NumberColours(const std::vector<std::uint32_t>& roomColour, const std::vector<int>& roomArea,
                            double minDifference, int minColourRoom) {
  struct Stat {
    std::uint32_t colour = 0;
    long long total = 0;
    int biggest = 0;
  };
  std::unordered_map<std::uint32_t, std::size_t> index;
  std::vector<Stat> stats;
  for (std::size_t i = 0; i < roomColour.size(); ++i) {
    if ((roomColour[i] & 0xFF) == 0) continue;  // transparent: never painted
    auto [it, added] = index.emplace(roomColour[i], stats.size());
    if (added) stats.push_back({roomColour[i], 0, 0});
    Stat& s = stats[it->second];
    s.total += roomArea[i];
    s.biggest = std::max(s.biggest, roomArea[i]);
  }
  std::sort(stats.begin(), stats.end(),
            [](const Stat& a, const Stat& b) { return a.total != b.total ? a.total > b.total : a.colour < b.colour; });
  ColourNumbers out;
  std::vector<Stat> kept;
  const auto nearest = [](const std::vector<Stat>& among, std::uint32_t colour, double& difference) {
    std::size_t best = among.size();
    difference = 1e300;
    for (std::size_t k = 0; k < among.size(); ++k) {
      const double d = colour_difference::Ciede2000(Unpack(colour), Unpack(among[k].colour));
      if (d < difference) difference = d, best = k;
    }
    return best;
  };
  for (const Stat& s : stats) {
    out.numberedAs[s.colour] = s.colour;
    double d = 0;
    const std::size_t k = minDifference > 0 ? nearest(kept, s.colour, d) : kept.size();
    if (k < kept.size() && d < minDifference) {
      out.numberedAs[s.colour] = kept[k].colour;
      kept[k].total += s.total;
      kept[k].biggest = std::max(kept[k].biggest, s.biggest);
      ++out.merged;
    } else {
      kept.push_back(s);
    }
  }
  if (minColourRoom > 0) {
    std::vector<Stat> solid;
    for (const Stat& s : kept) {
      if (s.biggest >= minColourRoom) solid.push_back(s);
    }
    if (solid.empty() && !kept.empty()) {
      out.error = "no colour has a room of " + std::to_string(minColourRoom) + " pixels or more";
      return out;
    }
    for (const Stat& s : kept) {
      if (s.biggest >= minColourRoom) continue;
      double d = 0;
      const std::uint32_t target = solid[nearest(solid, s.colour, d)].colour;
      for (auto& [from, to] : out.numberedAs) {
        if (to == s.colour) to = target;
      }
      ++out.merged;
    }
  }
  return out;
}

// Chessboard distance, within runs of one colour, to the nearest pixel of another colour, capped; the outside of
// the picture does not count as another colour.
std::vector<std::uint8_t> SameColourDistance(std::span<const Color32> px, int w, int h, int cap) {
  const auto c = static_cast<std::uint8_t>(std::min(cap, 255));
  std::vector<std::uint8_t> d(px.size(), c);
  const auto pass = [&](int x, int y, int dx, int dy) {
    const int i = x + y * w;
    std::uint8_t v = d[i];
    const auto from = [&](int nx, int ny) {
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
      const int j = nx + ny * w;
      v = std::min<std::uint8_t>(v,
                                 Pack(px[j]) == Pack(px[i]) ? static_cast<std::uint8_t>(std::min(d[j] + 1, 255)) : 1);
    };
    from(x - dx, y);
    from(x, y - dy);
    from(x - dx, y - dy);
    from(x + dx, y - dy);
    d[i] = v;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pass(x, y, 1, 1);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) pass(x, y, -1, -1);
  }
  return d;
}

// The colour the line art is drawn in: the most frequent dark colour along colour edges (pixels next to another
// colour), so that a wide dark fill does not outvote the lines; without edges, the most frequent dark colour (ties:
// the smaller value).
std::optional<std::uint32_t> LineColour(std::span<const Color32> px, const std::vector<std::uint8_t>& dist,
                                        int lineLuma) {
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (px[i].a != 0 && dist[i] <= 1 && Luma(px[i]) <= lineLuma) ++counts[Pack(px[i])];
  }
  if (counts.empty()) {
    for (const Color32 c : px) {
      if (c.a != 0 && Luma(c) <= lineLuma) ++counts[Pack(c)];
    }
  }
  std::optional<std::uint32_t> best;
  std::size_t bestCount = 0;
  for (const auto& [colour, count] : counts) {
    if (count > bestCount || (count == bestCount && colour < *best)) {
      best = colour;
      bestCount = count;
    }
  }
  return best;
}

// Flat areas: pixels within r of a pixel whose (2r+1)-square is all its colour, where r is 1 for light colours
// (so only anti-aliased fringes and specks are left out) and `darkRadius` for dark ones (so thin dark strokes stay
// line art while wide dark areas are fills). The line art's own colour is never flat, so a thick blot of it still
// separates the regions around it.
std::vector<bool> FlatAreas(std::span<const Color32> px, int w, int h, int darkRadius, int lineLuma) {
  const int maxRadius = std::max(1, darkRadius);
  const auto dist = SameColourDistance(px, w, h, maxRadius + 2);
  const auto lineColour = LineColour(px, dist, lineLuma);
  std::vector<int> radius(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) {
    radius[i] = Pack(px[i]) == lineColour ? -1 : Luma(px[i]) <= lineLuma ? darkRadius : 1;
  }
  // Distance from the cores, spreading only through pixels of the core's colour.
  std::vector<int> reach(px.size(), INT_MAX);
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (radius[i] > 0 && dist[i] > radius[i]) reach[i] = 0;
  }
  const auto relax = [&](int i, int j) {
    if (reach[j] != INT_MAX && Pack(px[i]) == Pack(px[j])) reach[i] = std::min(reach[i], reach[j] + 1);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int i = x + y * w;
      if (x > 0) relax(i, i - 1);
      if (y > 0) relax(i, i - w);
      if (y > 0 && x > 0) relax(i, i - w - 1);
      if (y > 0 && x + 1 < w) relax(i, i - w + 1);
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      const int i = x + y * w;
      if (x + 1 < w) relax(i, i + 1);
      if (y + 1 < h) relax(i, i + w);
      if (y + 1 < h && x + 1 < w) relax(i, i + w + 1);
      if (y + 1 < h && x > 0) relax(i, i + w - 1);
    }
  }
  std::vector<bool> flat(px.size(), false);
  for (std::size_t i = 0; i < px.size(); ++i) flat[i] = radius[i] > 0 && reach[i] <= radius[i];
  return flat;
}

// Chamfer 3-4 distance of every free pixel to the nearest line pixel or the outside of the picture.
std::vector<int> InsideDistance(const std::vector<std::uint8_t>& isLine, int w, int h) {
  std::vector<int> d(isLine.size());
  const auto at = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : d[x + y * w]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int i = x + y * w;
      if (isLine[i]) {
        d[i] = 0;
        continue;
      }
      d[i] = std::min({at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      const int i = x + y * w;
      if (isLine[i]) continue;
      d[i] = std::min({d[i], at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
    }
  }
  return d;
}

std::vector<std::uint8_t> Encode(engine::TextureFormat format, const std::vector<std::uint8_t>& pixels, int w, int h,
                                 std::string& error) {
  auto encoded = engine::EncodePng(format, pixels.data(), w, h, kPngLevel);
  if (!encoded.ok()) error = "PNG encoding failed: " + encoded.error;
  return std::move(encoded.bytes);
}

// The icon: the line art over white, box-filtered down to at most `side` on its longer side.
std::vector<std::uint8_t> MakeIcon(const std::vector<std::uint8_t>& factors, int w, int h, int side,
                                   std::string& error) {
  const int scale = std::max(1, (std::max(w, h) + side - 1) / side);
  const int iw = std::max(1, w / scale), ih = std::max(1, h / scale);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(iw) * ih * 3);
  for (int y = 0; y < ih; ++y) {
    for (int x = 0; x < iw; ++x) {
      int sum = 0, n = 0;
      for (int sy = y * scale; sy < std::min(h, (y + 1) * scale); ++sy) {
        for (int sx = x * scale; sx < std::min(w, (x + 1) * scale); ++sx) {
          sum += 255 - factors[sx + sy * w];
          ++n;
        }
      }
      const auto v = static_cast<std::uint8_t>(n ? (sum + n / 2) / n : 255);
      std::fill_n(rgb.begin() + (x + y * iw) * 3, 3, v);
    }
  }
  return Encode(engine::TextureFormat::RGB24, rgb, iw, ih, error);
}

}  // namespace

PictureBuilder::Result PictureBuilder::BuildFromImage(std::span<const std::uint8_t> encodedImage,
                                                      const Options& options) {
  const auto decoded = engine::DecodeImage(encodedImage);
  if (!decoded.ok()) {
    Result r;
    r.error = "not a readable image: " + decoded.error;
    return r;
  }
  const auto& img = decoded.image;
  const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
  std::vector<Color32> pixels(n);
  const int bpp = engine::pixel::BytesPerPixel(img.format);
  for (std::size_t i = 0; i < n; ++i) pixels[i] = engine::pixel::Read(img.format, img.pixels.data() + bpp * i);
  return Build(pixels, img.width, img.height, options);
}

PictureBuilder::Options PictureBuilder::CatalogueRules() {
  Options o;
  o.minRoom = 100;
  o.minColourRoom = 400;
  o.minColourDifference = 6;
  o.areaReferenceSide = 1024;
  o.maxBackdropPercent = 40;
  o.minRooms = 120;
  o.maxRooms = 900;
  return o;
}

PictureBuilder::Result PictureBuilder::Build(std::span<const Color32> sourcePixels, int w, int h,
                                             const Options& options) {
  Result result;
  if (w <= 0 || h <= 0 || sourcePixels.size() != static_cast<std::size_t>(w) * h) {
    result.error = "the pixels do not fill a " + std::to_string(w) + " x " + std::to_string(h) + " picture";
    return result;
  }
  const std::size_t n = sourcePixels.size();

  // The backdrop mark is read and dropped, so that a marked and an unmarked source give the same picture.
  std::vector<Color32> pixels(sourcePixels.begin(), sourcePixels.end());
  std::vector<bool> marked(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (pixels[i].a != kBackdropAlpha) continue;
    marked[i] = true;
    pixels[i].a = 255;
  }
  const double areaScale = options.areaReferenceSide > 0
                               ? std::pow(static_cast<double>(std::min(w, h)) / options.areaReferenceSide, 2.0)
                               : 1.0;
  const auto scaled = [&](int area) {
    return area > 0 ? std::max(1, static_cast<int>(std::lround(area * areaScale))) : 0;
  };
  const int minRoom = std::max(1, scaled(options.minRoom));
  const int minColourRoom = scaled(options.minColourRoom);
  result.minRoomApplied = minRoom;
  result.minColourRoomApplied = minColourRoom;

  // Line factors: none in flat areas; elsewhere (lines, anti-aliased fringes) full for dark pixels, fading out for
  // lighter ones.
  const auto flat = FlatAreas(pixels, w, h, options.thickDarkRadius, options.lineLuma);
  std::vector<std::uint8_t> factor(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (flat[i] || pixels[i].a == 0) continue;
    const int luma = Luma(pixels[i]);
    if (luma <= options.lineLuma) {
      factor[i] = 255;
    } else if (luma < options.lineLuma + kLineFade) {
      factor[i] = static_cast<std::uint8_t>((options.lineLuma + kLineFade - luma) * 255 / kLineFade);
    }
  }

  // Rooms: the enclosed line-free areas, found with the fill the processing uses; small ones become line art.
  std::vector<std::uint8_t> flags(n);
  for (std::size_t i = 0; i < n; ++i) flags[i] = factor[i] >= kLineThreshold;
  struct Area {
    std::vector<std::int32_t> grids;
  };
  std::vector<Area> areas;
  {
    std::vector<std::uint8_t> taken = flags;
    const RoomFloodFill fill(taken.data(), w, h);
    std::vector<std::int32_t> grids;
    std::vector<std::uint32_t> stack;
    for (std::size_t i = 0; i < n; ++i) {
      if (taken[i]) continue;
      const auto filled =
          fill.Fill(static_cast<std::int32_t>(i % w), static_cast<std::int32_t>(i / w), grids, stack, nullptr);
      const auto end = grids.begin() + static_cast<std::ptrdiff_t>(filled.count);
      if (static_cast<int>(filled.count) < minRoom) {
        for (auto g = grids.begin(); g != end; ++g) {
          factor[*g] = 255;
          flags[*g] = 1;
        }
        continue;
      }
      areas.push_back({std::vector<std::int32_t>(grids.begin(), end)});
    }
  }
  if (areas.empty()) {
    result.error = "no region of at least " + std::to_string(minRoom) + " pixels enclosed by lines";
    return result;
  }
  if (areas.size() > 65535) {
    result.error = std::to_string(areas.size()) + " regions: a picture holds at most 65535";
    return result;
  }

  const auto inside = InsideDistance(flags, w, h);
  std::vector<std::uint32_t> roomColour(areas.size());
  std::vector<int> roomArea(areas.size());
  for (std::size_t id = 0; id < areas.size(); ++id) {
    const auto& grids = areas[id].grids;
    // The room's colour: its most frequent colour among pixels without line (ties: the smaller value).
    std::unordered_map<std::uint32_t, int> counts;
    for (const auto g : grids) {
      if (factor[g] == 0) ++counts[Pack(pixels[g])];
    }
    if (counts.empty()) {
      for (const auto g : grids) ++counts[Pack(pixels[g])];
    }
    std::uint32_t best = 0;
    int bestCount = -1;
    for (const auto& [colour, count] : counts) {
      if (count > bestCount || (count == bestCount && colour < best)) {
        best = colour;
        bestCount = count;
      }
    }
    roomColour[id] = best;
    roomArea[id] = static_cast<int>(grids.size());
  }
  const ColourNumbers numbers = NumberColours(roomColour, roomArea, options.minColourDifference, minColourRoom);
  if (!numbers.error.empty()) {
    result.error = numbers.error;
    return result;
  }
  result.mergedColourCount = numbers.merged;

  auto meta = std::make_shared<ImageMetaData>();
  std::vector<std::uint32_t> groupColours;
  for (std::size_t id = 0; id < areas.size(); ++id) {
    const auto& grids = areas[id].grids;
    const auto numbered = numbers.numberedAs.find(roomColour[id]);
    const std::uint32_t colour = numbered == numbers.numberedAs.end() ? roomColour[id] : numbered->second;
    // The seed: the pixel farthest inside (the first in grid order on ties); it also carries the label.
    std::int32_t seed = grids.front();
    std::size_t inBackdrop = 0;
    for (const auto g : grids) {
      if (inside[g] > inside[seed] || (inside[g] == inside[seed] && g < seed)) seed = g;
      inBackdrop += marked[g] ? 1 : 0;
    }
    result.roomPixels.push_back(roomArea[id]);
    result.roomInBackdrop.push_back(inBackdrop * 2 > grids.size());
    result.backdropRoomCount += result.roomInBackdrop.back() ? 1 : 0;
    const Color32 c = Unpack(colour);
    RoomData room;
    room.id = static_cast<int>(id);
    room.valid = 1;
    // White is a colour like any other: a white room left unnumbered would look like one the player forgot.
    room.notPaintCol = c.a == 0 ? 1 : 0;
    room.px = seed % w;
    room.py = seed / w;
    room.pr = std::max(1, inside[seed] / 3);
    room.R = c.r;
    room.G = c.g;
    room.B = c.b;
    meta->roomDatas.push_back(room);
    if (room.notPaintCol) continue;
    const std::uint32_t key = colour | 0xFF;
    auto it = std::find(groupColours.begin(), groupColours.end(), key);
    if (it == groupColours.end()) {
      groupColours.push_back(key);
      RoomGroupData group;
      group.id = static_cast<int>(groupColours.size());
      group.R = c.r;
      group.G = c.g;
      group.B = c.b;
      meta->roomGroupsData.push_back(group);
      it = groupColours.end() - 1;
    }
    meta->roomGroupsData[static_cast<std::size_t>(it - groupColours.begin())].roomIds.push_back(room.id);
  }
  const int rooms = static_cast<int>(areas.size());
  if (rooms < options.minRooms || rooms > options.maxRooms) {
    result.error = std::to_string(rooms) + " rooms: a picture holds " + std::to_string(options.minRooms) + " to " +
                   std::to_string(options.maxRooms);
    return result;
  }
  if (result.backdropRoomCount * 100 > options.maxBackdropPercent * rooms) {
    result.error = std::to_string(result.backdropRoomCount) + " of " + std::to_string(rooms) +
                   " rooms lie in the backdrop: at most " + std::to_string(options.maxBackdropPercent) +
                   " % may, so that the subject holds most of the painting";
    return result;
  }
  meta->colorDiff = 0;
  meta->lineFactorDiff = kLineFactorDiff;
  meta->size = std::max(w, h);
  meta->width = w;
  meta->height = h;

  // The line art: black with the line factor as alpha.
  result.data.imageBytes = EncodeAlphaPalettePng(factor, w, h, result.error);
  if (!result.ok()) return result;
  result.data.imageIconBytes = MakeIcon(factor, w, h, std::max(1, options.iconSide), result.error);
  if (!result.ok()) return result;
  if (options.includeColour) {
    std::vector<std::uint8_t> rgba(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
      const auto numbered = numbers.numberedAs.find(Pack(pixels[i]));
      const Color32 c = numbered == numbers.numberedAs.end() ? pixels[i] : Unpack(numbered->second);
      engine::pixel::Write(engine::TextureFormat::RGBA32, &rgba[4 * i], c);
    }
    result.data.imageOriginalColorBytes = Encode(engine::TextureFormat::RGBA32, rgba, w, h, result.error);
    if (!result.ok()) return result;
  }
  result.roomCount = static_cast<int>(meta->roomDatas.size());
  result.groupCount = static_cast<int>(meta->roomGroupsData.size());
  result.data.metaData = std::move(meta);
  return result;
}
