/*
 * Computes the room's textures pixel by pixel with plain arithmetic, without reading any file.
 * DrawRoomArt calls one drawing function per texture and pairs the result with the name that
 * becomes its file stem; the scene's materials refer to textures by the same names, so the two
 * must change together. The drawing functions build colours as floats, often scaled by Grain or a
 * similar factor, round them with Clamp8 and store them through Image::Set. Row 0 is the bottom of
 * a picture, so small y means low on the wall.
 */
#include "room_art.h"

#include <algorithm>
#include <cmath>

namespace room_tool {
namespace {

// Clamping comes first, so the largest input is 255.5, which truncates to 255 and cannot wrap;
// 92.4 gives 92 and 92.6 gives 93.
std::uint8_t Clamp8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

// A cheap repeatable grain, so the same source always gives the same bytes.
float Grain(int x, int y) {
  // The sums and products are unsigned, so overflow wraps in a defined way. The low byte of the
  // mixed value, divided by 255, gives a result from 0 to 1.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffu) / 255.f;
}

// Warm boards running along the room, with seams and grain.
Image Floor() {
  Image img(1024, 256);
  for (int y = 0; y < img.height; ++y) {
    // Boards are 32 rows high, which makes eight of them; the board number also picks one tone for
    // the whole board, from 0.85 to 1.
    const int board = y / 32;
    const float tone = 0.85f + 0.15f * Grain(board, 7);
    for (int x = 0; x < img.width; ++x) {
      // The 97 pixel shift per board staggers the end joints: board 0 has them at x = 0, 256, 512
      // and 768, board 1 at 159, 415, 671 and 927.
      const bool seam = y % 32 == 0 || (x + board * 97) % 256 == 0;
      // Dividing x by 3 gives three neighbouring pixels the same grain, which stretches it along
      // the board.
      const float g = 0.9f + 0.1f * Grain(x / 3, y);
      const float k = seam ? 0.55f : tone * g;
      img.Set(x, y, Clamp8(168 * k), Clamp8(118 * k), Clamp8(78 * k));
    }
  }
  return img;
}

// Soft vertical stripes over a dado band; `wide` stripes per image width.
Image Wallpaper(int width, int stripes) {
  Image img(width, 160);
  const float stripe = static_cast<float>(width) / static_cast<float>(stripes);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // The position within the current stripe, from 0 up to but not including 1. At 32 pixels per
      // stripe the darker line below covers pixels 15, 16 and 17.
      const float s = std::fmod(static_cast<float>(x), stripe) / stripe;
      const bool dado = y < 36;
      const bool rail = y >= 36 && y < 40;
      float r = 236, g = 228, b = 212;
      if (s > 0.45f && s < 0.55f) r -= 18, g -= 16, b -= 10;
      // The dado and the rail overwrite the colour, so the stripes stop at row 40; these two tests
      // have to stay after the stripe.
      if (dado) r = 120, g = 138, b = 128;
      if (rail) r = 240, g = 236, b = 226;
      const float k = 0.96f + 0.04f * Grain(x, y);
      img.Set(x, y, Clamp8(r * k), Clamp8(g * k), Clamp8(b * k));
    }
  return img;
}

Image Ceiling() {
  Image img(256, 64);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float k = 0.97f + 0.03f * Grain(x, y);
      img.Set(x, y, Clamp8(246 * k), Clamp8(244 * k), Clamp8(238 * k));
    }
  return img;
}

// Gold moulding: four bands top to bottom, lit front, upper side, lower side, back, so one texture shades a box.
Image Moulding() {
  Image img(64, 64);
  const float bands[4][3] = {{214, 170, 82}, {240, 204, 120}, {150, 112, 52}, {90, 66, 30}};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Rows count from the bottom, so the index is reversed: rows 48 to 63 take band 0 and rows 0
      // to 15 take band 3. Box picks its v ranges to match these bands.
      const auto& c = bands[3 - y / 16];
      const float ridge = 0.9f + 0.1f * std::sin(static_cast<float>(x) * 0.8f);
      img.Set(x, y, Clamp8(c[0] * ridge), Clamp8(c[1] * ridge), Clamp8(c[2] * ridge));
    }
  return img;
}

// A lock gate: dark panels with a keyhole circle.
Image Gate() {
  Image img(384, 160);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const bool frame = x % 96 < 6 || y < 6 || y >= 154;
      const float dx = static_cast<float>(x) - 192.f, dy = static_cast<float>(y) - 80.f;
      const float d = std::sqrt(dx * dx + dy * dy);
      float r = 92, g = 78, b = 104;
      if (frame) r = 60, g = 50, b = 70;
      // Later tests paint over earlier ones, so the ring and keyhole cover the frame bar that
      // starts at x = 192. Negative dy is below the centre, which puts the slot under the disc.
      if (d < 28 && d > 22) r = 236, g = 200, b = 96;
      if (d < 8 || (std::fabs(dx) < 3 && dy < 0 && dy > -18)) r = 236, g = 200, b = 96;
      img.Set(x, y, Clamp8(r), Clamp8(g), Clamp8(b));
    }
  return img;
}

// A round badge with a symbol drawn by `inside(u, v)` (-1..1): the empty-place "+" and the video lock.
template <class F>
Image Badge(std::uint8_t br, std::uint8_t bg, std::uint8_t bb, F inside) {
  Image img(128, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Pixel centres are mapped, so the picture is symmetric: x = 0 gives about -0.992 and x =
      // 127 about 0.992.
      const float u = (static_cast<float>(x) + 0.5f) / 64.f - 1.f, v = (static_cast<float>(y) + 0.5f) / 64.f - 1.f;
      const float d = std::sqrt(u * u + v * v);
      // Pixels outside the disc keep the zeros of a new Image and so stay transparent.
      if (d > 0.98f) continue;
      // Alpha rises from 0 to full over 0.025 units, about 1.6 pixels, which smooths the rim.
      const float edge = std::clamp((0.98f - d) * 40.f, 0.f, 1.f);
      if (inside(u, v)) img.Set(x, y, 255, 255, 255, Clamp8(255 * edge));
      else img.Set(x, y, br, bg, bb, Clamp8(200 * edge));
    }
  return img;
}

Image Ring() {
  Image img(128, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / 64.f - 1.f, v = (static_cast<float>(y) + 0.5f) / 64.f - 1.f;
      const float d = std::sqrt(u * u + v * v);
      // Full strength at radius 0.8, falling to 0 at 0.675 and 0.925.
      const float a = std::clamp(1.f - std::fabs(d - 0.8f) * 8.f, 0.f, 1.f);
      img.Set(x, y, 255, 214, 90, Clamp8(255 * a));
    }
  return img;
}

Image Sparkle() {
  Image img(64, 64);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / 32.f - 1.f, v = (static_cast<float>(y) + 0.5f) / 32.f - 1.f;
      // The product term is 0 on the axes and grows quickly off them, which leaves four points:
      // (0.5, 0) gives 0.5, while (0.25, 0.25) is negative and becomes 0.
      const float star = std::max(0.f, 1.f - std::fabs(u) * std::fabs(v) * 40.f - std::sqrt(u * u + v * v));
      img.Set(x, y, 255, 246, 200, Clamp8(255 * std::clamp(star, 0.f, 1.f)));
    }
  return img;
}

}  // namespace

void Image::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // Points outside the image are dropped, so callers may draw past an edge.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

std::vector<NamedImage> DrawRoomArt() {
  std::vector<NamedImage> out;
  out.push_back({"Floor", Floor()});
  // Both wallpapers use 32 pixels per stripe. Their 4 to 1 widths match the default room of 48 by
  // 12, so stripes look equally wide on long and end walls.
  out.push_back({"WallpaperLong", Wallpaper(1536, 48)});
  out.push_back({"WallpaperEnd", Wallpaper(384, 12)});
  out.push_back({"Ceiling", Ceiling()});
  out.push_back({"Moulding", Moulding()});
  out.push_back({"Gate", Gate()});
  out.push_back({"MarkerPlus", Badge(70, 120, 200, [](float u, float v) {
                   return (std::fabs(u) < 0.12f && std::fabs(v) < 0.55f) ||
                          (std::fabs(v) < 0.12f && std::fabs(u) < 0.55f);
                 })});
  out.push_back({"MarkerVideo", Badge(200, 70, 90, [](float u, float v) {
                   // a play triangle pointing right
                   return u > -0.35f && u < 0.5f && std::fabs(v) < (0.5f - u) * 0.6f;
                 })});
  out.push_back({"Ring", Ring()});
  out.push_back({"Sparkle", Sparkle()});
  return out;
}

}  // namespace room_tool
