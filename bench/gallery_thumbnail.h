#pragma once

#include <cstdint>
#include <string>

#include "engine/render/texture2d.h"

namespace bench_support {

// A 256 x 256 thumbnail of coloured bands, different for every seed: what a gallery cell shows, cheap to make.
inline engine::Texture2DPtr GalleryThumbnail(int seed) {
  using namespace engine;
  auto t = Texture2D::Create(256, 256, TextureFormat::RGBA32, false, "thumb" + std::to_string(seed));
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int band = ((x + seed * 13) / 32 + (y / 32)) % 4;
      const std::uint8_t v = static_cast<std::uint8_t>(120 + band * 40);
      t->SetPixel32(
          x, y,
          Color32{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>((x * 3 + seed * 20) & 255), 255});
    }
  t->Apply(false);
  return t;
}

}  // namespace bench_support
