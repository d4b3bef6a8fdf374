/*
 * Places sprites on shelves, copies their pixels into one sheet and describes the result as JSON.
 * Pack first fixes all positions, since the sheet's height is known only then, and copies in a
 * second pass. Positions count from the top here, and AtlasIndexJson turns them over for the
 * index.
 */
#include "pack.h"

#include <algorithm>
#include <numeric>

#include "engine/io/codec/json.h"

namespace ui_atlas {

PackResult Pack(const std::vector<PackInput>& inputs, int width, int pad) {
  PackResult out;
  std::vector<size_t> order(inputs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts indices, not sprites, with the tallest first, so the first sprite on a shelf sets its
  // height.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (inputs[a].bitmap.height != inputs[b].bitmap.height) return inputs[a].bitmap.height > inputs[b].bitmap.height;
    return inputs[a].name < inputs[b].name;
  });
  out.sprites.resize(inputs.size());
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    const Bitmap& b = inputs[i].bitmap;
    const int w = b.width + 2 * pad, h = b.height + 2 * pad;
    if (w > width) {
      out.error = "sprite '" + inputs[i].name + "' is wider than the sheet";
      return out;
    }
    // With width 64 and pad 2, two 30 x 20 sprites take 34 each; 68 is over 64, so the second
    // starts a shelf at y = 24.
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    out.sprites[i] = {inputs[i].name, x + pad, y + pad, b.width, b.height, inputs[i].border};
    x += w;
    shelf = std::max(shelf, h);
  }
  // Rounds up: 37 rows become 40 / 4 * 4 = 40. No sprites at all still gives 4 rows.
  const int height = std::max(4, (y + shelf + 3) / 4 * 4);
  out.sheet = Bitmap(width, height);
  for (size_t i = 0; i < inputs.size(); ++i) {
    const Bitmap& b = inputs[i].bitmap;
    const PackedSprite& p = out.sprites[i];
    const int margin = inputs[i].extrude ? pad : 0;
    for (int dy = -margin; dy < b.height + margin; ++dy) {
      for (int dx = -margin; dx < b.width + margin; ++dx) {
        // Positions in the margin are clamped to the nearest edge pixel, so dx = -2 copies column
        // 0.
        const int sx = std::clamp(dx, 0, b.width - 1), sy = std::clamp(dy, 0, b.height - 1);
        const std::uint8_t* s = b.At(sx, sy);
        std::uint8_t* d = out.sheet.At(p.x + dx, p.y + dy);
        std::copy(s, s + 4, d);
      }
    }
  }
  return out;
}

std::string AtlasIndexJson(const PackResult& packed) {
  engine::Json sprites = engine::Json::array();
  for (const PackedSprite& p : packed.sprites) {
    engine::Json s;
    s["name"] = p.name;
    s["x"] = p.x;
    // Flips the origin: in a sheet 64 high, a sprite at y = 2 with height 20 gets 64 - 22 = 42.
    s["y"] = packed.sheet.height - (p.y + p.height);
    s["w"] = p.width;
    s["h"] = p.height;
    if (p.border != std::array<int, 4>{}) s["border"] = {p.border[0], p.border[1], p.border[2], p.border[3]};
    sprites.push_back(std::move(s));
  }
  engine::Json doc;
  doc["width"] = packed.sheet.width;
  doc["height"] = packed.sheet.height;
  doc["sprites"] = std::move(sprites);
  return doc.dump(1) + "\n";
}

}  // namespace ui_atlas
