#include "engine/render/sample_span.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/texture2d.h"

namespace engine {
namespace {

// A texture whose every texel differs from its neighbours in every channel, with a mip chain.
std::shared_ptr<Texture2D> Busy(TextureFormat format, FilterMode filter, WrapMode wrap) {
  auto tex = Texture2D::Create(37, 29, format, true, "busy");
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 37; ++x)
      tex->SetPixel32(x, y,
                      {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(255 - y * 9 + x),
                       static_cast<std::uint8_t>((x * y * 13) & 255), static_cast<std::uint8_t>(40 + x * 5 + y * 3)});
  tex->SetFilterMode(filter);
  tex->SetWrapMode(wrap);
  tex->Apply();
  return tex;
}

// The row road and the per-pixel road, for every format and filter, magnified and minified: the same floats for
// every pixel, to the bit (a single level read directly, two levels blended, rows along which v runs, scaled and
// offset samplers reaching past the edges, columns far from zero).
TEST(SampleSpan, EveryPixelIsExactlyWhatSampleGives) {
  struct View {
    const char* what;
    float u0, v0, du, dv;  // the row's values at column 0 and per column
    float dudy, dvdy;
    int x0, count;
  };
  const View views[] = {
      {"magnified x3", -0.1f, 0.37f, 1 / (37 * 3.f), 0, 0, 1 / (29 * 3.f), 0, 150},
      {"magnified, far columns", -2.1f, 0.61f, 1 / (37 * 2.7f), 0, 0, 1 / (29 * 2.7f), 200, 64},
      {"magnified, turned", 0.2f, 0.1f, 0.006f, 0.004f, -0.004f, 0.006f, 3, 120},
      {"one texel a pixel", 0.013f, 0.5f, 1 / 37.f, 0, 0, 1 / 29.f, 1, 80},
      {"minified x2.5", 0.05f, 0.8f, 2.5f / 37, 0, 0, 2.5f / 29, 0, 30},
      {"minified x4 by a whole level", 0.0f, 0.3f, 4.f / 37, 0, 0, 4.f / 37, 2, 12},
      {"minified x6, turned", 0.9f, 0.2f, -0.1f, 0.12f, 0.12f, 0.1f, 0, 17},
      {"minified past the last level", 0.5f, 0.5f, 3.f, 0, 0, 3.f, 0, 9},
  };
  const TextureFormat formats[] = {TextureFormat::ARGB32, TextureFormat::RGBA32, TextureFormat::RGB24,
                                   TextureFormat::Alpha8, TextureFormat::RGBA4444};
  const FilterMode filters[] = {FilterMode::Point, FilterMode::Bilinear, FilterMode::Trilinear};
  const WrapMode wraps[] = {WrapMode::Clamp, WrapMode::Repeat};
  for (TextureFormat format : formats)
    for (FilterMode filter : filters)
      for (WrapMode wrap : wraps) {
        auto tex = Busy(format, filter, wrap);
        for (bool scaled : {false, true}) {
          Sampler s;
          s.image = tex->deviceImage();
          if (scaled) s.scaleU = 1.7f, s.scaleV = 0.6f, s.offsetU = -0.3f, s.offsetV = 0.45f;
          for (const View& view : views) {
            SCOPED_TRACE(std::string(view.what) + " format " + std::to_string(static_cast<int>(format)) + " filter " +
                         std::to_string(static_cast<int>(filter)) + " wrap " + std::to_string(static_cast<int>(wrap)) +
                         (scaled ? " scaled" : ""));
            SpanIn in;
            in.first.u = view.u0, in.first.v = view.v0;
            in.first.dudx = view.du, in.first.dvdx = view.dv, in.first.dudy = view.dudy, in.first.dvdy = view.dvdy;
            in.du = view.du, in.dv = view.dv;
            in.x0 = view.x0;
            std::vector<Color> row(static_cast<std::size_t>(view.count));
            SampleSpan(s, in, view.count, row.data());
            int differ = 0;
            for (int i = 0; i < view.count; ++i) {
              const float x = static_cast<float>(view.x0 + i);
              const Color want =
                  s.Sample(view.u0 + view.du * x, view.v0 + view.dv * x, view.du, view.dv, view.dudy, view.dvdy);
              if (std::memcmp(&want, &row[static_cast<std::size_t>(i)], sizeof(Color)) != 0) ++differ;
            }
            EXPECT_EQ(differ, 0);
          }
        }
      }
}

TEST(SampleSpan, AMissingTextureGivesItsMissingColourEverywhere) {
  Sampler s;
  s.missing = {0.25f, 0.5f, 0.75f, 1};
  SpanIn in;
  in.du = 0.01f;
  std::vector<Color> row(70, Color::Clear());
  SampleSpan(s, in, 70, row.data());
  for (const Color& c : row) EXPECT_EQ(c, s.missing);
  SampleSpan(s, in, 0, nullptr);  // an empty row touches nothing
}

}  // namespace
}  // namespace engine
