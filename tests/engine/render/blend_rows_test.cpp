/*
 * Compares the row functions with a per-pixel reference, byte for byte. Each test builds a row of
 * colours, fills two equal backdrops, writes one with the reference and the other with the row
 * function, and expects the same bytes. AlphaOverRow runs at two lane settings, which
 * LimitRowLanes holds as shared state between calls.
 */
#include "engine/render/blend_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/simd.h"
#include "engine/render/tex_color_rows.h"

namespace engine {
namespace {

// A destination row with every byte value somewhere in it.
std::vector<std::uint8_t> Backdrop(int count) {
  std::vector<std::uint8_t> d(static_cast<std::size_t>(count) * 4);
  // The cast wraps at 256: i = 7 gives 259 + 1 = 260, stored as 4.
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
  return d;
}

TEST(BlendRows, AlphaOverRowWritesExactlyThePerPixelBytes) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    // A step of zero makes a row of one colour. In the varied row alpha climbs from -0.2, past 0
    // at i = 5 and past 1 at i = 30.
    Color first, step;  // colour i = first + step * i
  } cases[] = {
      {"alike opaque", {0.96f, 0.95f, 0.92f, 1}, {0, 0, 0, 0}},
      {"alike above one", {0.2f, 0.4f, 0.6f, 3}, {0, 0, 0, 0}},
      {"alike clear", {0.3f, 0.1f, 0.8f, 0}, {0, 0, 0, 0}},
      {"alike clear, infinite colour", {inf, 0.1f, 0.8f, 0}, {0, 0, 0, 0}},
      {"alike clear, NaN colour", {nan, 0.1f, 0.8f, 0}, {0, 0, 0, 0}},
      {"alike NaN alpha", {0.5f, 0.5f, 0.5f, nan}, {0, 0, 0, 0}},
      {"alike opaque, NaN colour", {0.5f, nan, 0.5f, 1}, {0, 0, 0, 0}},
      {"alike half", {0.25f, 0.5f, 0.75f, 0.5f}, {0, 0, 0, 0}},
      {"varied", {-0.1f, 0.2f, 1.1f, -0.2f}, {0.031f, 0.017f, -0.023f, 0.041f}},
  };
  for (int lanes : {0, 4}) {
    const bool wide = lanes == 0;
    rows::LimitRowLanes(lanes);
    for (const auto& c : cases) {
      // Rows shorter than four lanes, rows that fill them exactly and rows with a rest: 13 and 37
      // leave one pixel after groups of four.
      for (int count : {1, 3, 8, 13, 37, 256}) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + (wide ? ", wide" : ", baseline"));
        std::vector<Color> src(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
          const float f = static_cast<float>(i);
          src[static_cast<std::size_t>(i)] = {c.first.r + c.step.r * f, c.first.g + c.step.g * f,
                                              c.first.b + c.step.b * f, c.first.a + c.step.a * f};
        }
        // Blending reads the destination, so both rows must start with the same bytes.
        std::vector<std::uint8_t> expected = Backdrop(count), actual = Backdrop(count);
        for (int i = 0; i < count; ++i) simd::AlphaOverArgb(src[static_cast<std::size_t>(i)], &expected[i * 4u]);
        rows::AlphaOverRow(src.data(), count, actual.data());
        EXPECT_EQ(actual, expected);
      }
    }
  }
  // Lifts the limit again, which would otherwise hold for tests that run later.
  rows::LimitRowLanes(0);
}

TEST(BlendRows, ReplaceRowWritesEachChannelAsToByteDoes) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    // The case near the rounding steps puts red at i + 0.5 in byte units, where rounding switches
    // from one value to the next.
    Color first, step;  // colour i = first + step * i
  } cases[] = {
      {"in range", {0.0f, 0.25f, 0.5f, 1}, {0.0037f, 0.0021f, -0.0013f, -0.0029f}},
      {"out of range", {-0.3f, 1.4f, -0.0f, 2}, {0.011f, -0.009f, 0.0f, -0.013f}},
      {"near the rounding steps", {0.5f / 255, 1.5f / 255, 254.5f / 255, 127.5f / 255}, {1.f / 255, 0, 0, 1e-7f}},
      {"not finite", {nan, inf, -inf, nan}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = 300;
    std::vector<Color> src(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const float f = static_cast<float>(i);
      src[static_cast<std::size_t>(i)] = {c.first.r + c.step.r * f, c.first.g + c.step.g * f, c.first.b + c.step.b * f,
                                          c.first.a + c.step.a * f};
    }
    // A replacing write must cover the backdrop fully; a byte left out would keep its old value
    // and differ from the expected row.
    std::vector<std::uint8_t> expected = Backdrop(count), actual = Backdrop(count);
    for (int i = 0; i < count; ++i) {
      const Color& s = src[static_cast<std::size_t>(i)];
      std::uint8_t* d = &expected[i * 4u];
      // The byte order in memory is alpha, red, green, blue.
      d[0] = Color::ToByte(s.a), d[1] = Color::ToByte(s.r), d[2] = Color::ToByte(s.g), d[3] = Color::ToByte(s.b);
    }
    rows::ReplaceRow(src.data(), count, actual.data());
    EXPECT_EQ(actual, expected);
  }
}

}  // namespace
}  // namespace engine
