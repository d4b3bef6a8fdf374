/*
 * Tests the flattening of drawn images into regions and lines, the backdrop generator and the
 * centred fit. Solid and FillRect paint opaque sources in memory, Small gives thresholds suited to
 * these tiny canvases, and Flatten returns a new image and optional stats. The tests then compare
 * the region count and sample single pixels on either side of an expected edge.
 */
#include "flatten.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "backdrop.h"
#include "fit.h"

namespace {

art::Rgba8Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  art::Rgba8Image image;
  image.width = w;
  image.height = h;
  // The cast comes first so that the whole product is computed in size_t. A 40x20 image takes 3200
  // bytes, four per pixel.
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r, image.pixels[i + 1] = g, image.pixels[i + 2] = b, image.pixels[i + 3] = 255;
  }
  return image;
}

// The rectangle is half-open: x1 and y1 are not painted, so 8, 8, 11, 11 covers 3x3 pixels. The
// loop does no clipping, so callers pass coordinates inside the image.
void FillRect(art::Rgba8Image* image, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* p = image->At(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
}

// Weighted brightness from 0 to 255; alpha is ignored.
float Luma(const uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

art::FlattenOptions Small() {
  art::FlattenOptions options;
  options.colours = 4;
  // Thirty pixels lies between the 9-pixel speck that must merge and the 400-pixel fill that must
  // survive.
  options.min_region = 30;
  return options;
}

TEST(Flatten, TwoTouchingColoursGetALineBetweenThem) {
  art::Rgba8Image source = Solid(40, 20, 230, 40, 40);
  FillRect(&source, 20, 0, 40, 20, 40, 40, 230);
  art::FlattenStats stats;
  art::Rgba8Image flat = art::Flatten(source, Small(), &stats);
  EXPECT_EQ(stats.regions, 2);
  // Columns 19 and 20 are the last red and the first blue one, so the line is expected on both
  // sides of the border.
  EXPECT_LT(Luma(flat.At(19, 10)), 40) << "the border column is line art";
  EXPECT_LT(Luma(flat.At(20, 10)), 40);
  EXPECT_GT(flat.At(5, 10)[0], 200) << "the left half keeps its red";
  EXPECT_GT(flat.At(35, 10)[2], 200) << "the right half keeps its blue";
}

TEST(Flatten, SpecksSmallerThanTheMinimumMergeIntoTheirNeighbour) {
  art::Rgba8Image source = Solid(40, 40, 240, 220, 80);
  FillRect(&source, 0, 20, 40, 40, 60, 160, 240);
  FillRect(&source, 8, 8, 11, 11, 60, 160, 240);  // a 3x3 speck of the other colour
  art::FlattenStats stats;
  art::Rgba8Image flat = art::Flatten(source, Small(), &stats);
  // The speck shares the lower half's colour but does not touch it, so left unmerged it would
  // count as a third region.
  EXPECT_EQ(stats.regions, 2);
  EXPECT_GT(flat.At(9, 9)[0], 200) << "the speck took the yellow around it";
}

TEST(Flatten, ThinDarkStrokesAreLinesAndWideDarkAreasStayPaintable) {
  art::Rgba8Image source = Solid(60, 60, 250, 250, 250);
  FillRect(&source, 0, 29, 60, 31, 0, 0, 0);      // a 2-pixel stroke
  FillRect(&source, 10, 35, 30, 55, 10, 10, 10);  // a 20x20 black fill
  art::FlattenStats stats;
  art::Rgba8Image flat = art::Flatten(source, Small(), &stats);
  EXPECT_LT(Luma(flat.At(30, 30)), 40);
  EXPECT_GE(Luma(flat.At(20, 45)), 90) << "a dark fill is lifted clear of the line colour";
  // The stroke spans the full width and parts the white into two regions; the dark fill is the
  // third.
  EXPECT_EQ(stats.regions, 3);
}

TEST(Flatten, SameInputGivesTheSameBytes) {
  art::BackdropSpec spec;
  ASSERT_TRUE(art::ParseBackdrop("tiles:30:7", &spec));
  art::Rgba8Image source = art::DrawBackdrop(spec, 160, 120);
  art::Rgba8Image a = art::Flatten(source, art::FlattenOptions{}, nullptr);
  art::Rgba8Image b = art::Flatten(source, art::FlattenOptions{}, nullptr);
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Backdrop, ParsesKindCountAndSeed) {
  // A missing count reads as 120 and a missing seed as 1. For refused texts only the return value
  // is compared, so their other columns have no effect.
  const std::tuple<const char*, bool, art::BackdropKind, int, uint32_t> cases[] = {
      {"tiles:90", true, art::BackdropKind::Tiles, 90, 1},   {"rays:28:2", true, art::BackdropKind::Rays, 28, 2},
      {"mandala", true, art::BackdropKind::Mandala, 120, 1}, {"none", true, art::BackdropKind::None, 120, 1},
      {"tiles:0", false, art::BackdropKind::Tiles, 0, 1},    {"tiles:x", false, art::BackdropKind::Tiles, 120, 1},
      {"stripes:5", false, art::BackdropKind::None, 120, 1},
  };
  for (const auto& [text, ok, kind, cells, seed] : cases) {
    art::BackdropSpec spec;
    ASSERT_EQ(art::ParseBackdrop(text, &spec), ok) << text;
    if (!ok) continue;
    EXPECT_EQ(spec.kind, kind) << text;
    EXPECT_EQ(spec.cells, cells) << text;
    EXPECT_EQ(spec.seed, seed) << text;
  }
}

TEST(Backdrop, TilesGiveAboutTheAskedNumberOfPaintableCells) {
  art::BackdropSpec spec;
  ASSERT_TRUE(art::ParseBackdrop("tiles:40:3", &spec));
  art::FlattenStats stats;
  art::Flatten(art::DrawBackdrop(spec, 400, 400), art::FlattenOptions{}, &stats);
  EXPECT_GE(stats.regions, 30);
  EXPECT_LE(stats.regions, 50);
}

TEST(FitCentred, KeepsTheAspectAndCentresInsideTheMargin) {
  art::Rgba8Image wide = Solid(200, 100, 255, 0, 0);
  // The margin leaves 80x80, so 200x100 shrinks by 0.4 to 80x40 and covers columns 10 to 89 and
  // rows 30 to 69. The samples below sit just inside and outside those bounds.
  art::Rgba8Image fitted = art::FitCentred(wide, 100, 100, 10);  // 80x40 inside a 10px margin
  EXPECT_EQ(fitted.At(50, 50)[3], 255);
  EXPECT_EQ(fitted.At(50, 25)[3], 0) << "above the fitted drawing stays transparent";
  EXPECT_EQ(fitted.At(5, 50)[3], 0) << "the margin stays transparent";
  EXPECT_EQ(fitted.At(11, 50)[3], 255);
  EXPECT_EQ(fitted.At(88, 69)[3], 255);
  EXPECT_EQ(fitted.At(88, 71)[3], 0);
}

}  // namespace
