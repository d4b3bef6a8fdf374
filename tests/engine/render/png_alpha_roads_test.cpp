// The streamed alpha decode against the libpng road it stands in for: the same pixels on every form and filter of
// line art, and on every damaged or unusual file it steps aside so the failure (or libpng's tolerance) is unchanged.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/image_codec.h"
#include "engine/render/png_alpha_decode.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

int PaethOf(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
}

// A PNG written by hand so every filter shows (row y uses filter 3y mod 5, so an unfiltered row is followed by one that
// reads it) and its chunks can be bent.
struct HandPng {
  int width = 1, height = 1, colour = 6;  // 3 palette, 4 grey+alpha, 6 RGBA
  Bytes rows;                             // unfiltered, top row first
  Bytes palette, trns;
  int idatPieces = 1;
  int windowBits = 15;
  bool ancillary = false;  // a text chunk before and after the image data
  bool unknownCritical = false;
  int badFilterRow = -1;  // this row's filter byte is 9

  int Channels() const { return colour == 3 ? 1 : colour == 4 ? 2 : 4; }

  Bytes Filtered() const {
    const int bpp = Channels();
    const std::size_t stride = static_cast<std::size_t>(width) * bpp;
    Bytes out;
    for (int y = 0; y < height; ++y) {
      const int filter = (y * 3) % 5;
      out.push_back(static_cast<std::uint8_t>(y == badFilterRow ? 9 : filter));
      for (std::size_t i = 0; i < stride; ++i) {
        const int x = rows[y * stride + i];
        const int a = i >= static_cast<std::size_t>(bpp) ? rows[y * stride + i - bpp] : 0;
        const int b = y > 0 ? rows[(y - 1) * stride + i] : 0;
        const int c = y > 0 && i >= static_cast<std::size_t>(bpp) ? rows[(y - 1) * stride + i - bpp] : 0;
        const int predicted = filter == 0   ? 0
                              : filter == 1 ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                                            : PaethOf(a, b, c);
        out.push_back(static_cast<std::uint8_t>(x - predicted));
      }
    }
    return out;
  }

  Bytes Zlib() const {
    const Bytes raw = Filtered();
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  }

  Bytes Write(const std::function<void(Bytes& zlib)>& bend = {}) const {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutU32(ihdr, static_cast<std::uint32_t>(width));
    PutU32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(colour), 0, 0, 0});
    PutChunk(png, "IHDR", ihdr);
    if (ancillary) PutChunk(png, "tEXt", Bytes{'a', 0, 'b'});
    if (unknownCritical) PutChunk(png, "CRIT", Bytes{1});
    if (!palette.empty()) PutChunk(png, "PLTE", palette);
    if (!trns.empty()) PutChunk(png, "tRNS", trns);
    Bytes zlib = Zlib();
    if (bend) bend(zlib);
    const std::size_t piece = zlib.size() / idatPieces + 1;
    for (std::size_t at = 0; at < zlib.size(); at += piece) {
      PutChunk(png, "IDAT",
               Bytes(zlib.begin() + static_cast<std::ptrdiff_t>(at),
                     zlib.begin() + static_cast<std::ptrdiff_t>(std::min(zlib.size(), at + piece))));
    }
    if (ancillary) PutChunk(png, "tEXt", Bytes{'c', 0, 'd'});
    PutChunk(png, "IEND", {});
    return png;
  }
};

// Line-art-like rows: mostly clear, walls opaque, soft edges, colour channels busy so a lane mix-up would show.
HandPng Picture(int colour, int width, int height) {
  HandPng p;
  p.colour = colour;
  p.width = width;
  p.height = height;
  const int ch = p.Channels();
  p.rows.resize(static_cast<std::size_t>(width) * height * ch);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int alpha = (x % 13 == 0 || y % 11 == 0) ? 255 : (x + 2 * y) % 7 == 0 ? (x * 31 + y * 17) % 256 : 0;
      std::uint8_t* px = &p.rows[(static_cast<std::size_t>(y) * width + x) * ch];
      if (colour == 3) {
        px[0] = static_cast<std::uint8_t>((x * 7 + y * 3) % 40);  // indices past the tRNS entries too
      } else {
        for (int c = 0; c < ch - 1; ++c) px[c] = static_cast<std::uint8_t>(x * 5 + y * 3 + c * 50);
        px[ch - 1] = static_cast<std::uint8_t>(alpha);
      }
    }
  }
  if (colour == 3) {
    p.palette.resize(32 * 3, 0);  // 32 entries: indices 32..39 lie outside and read as opaque, as libpng gives them
    for (int i = 0; i < 20; ++i) p.trns.push_back(static_cast<std::uint8_t>(i * 13));
  }
  return p;
}

// Alpha of the full decoder's ARGB32 pixels.
Bytes FullAlpha(const Bytes& png) {
  const auto full = engine::DecodePng(png);
  EXPECT_TRUE(full.ok()) << full.error;
  Bytes alpha(full.image.pixels.size() / 4);
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = full.image.pixels[4 * i];
  return alpha;
}

TEST(PngAlphaRoads, TheStreamedRoadGivesLibpngsPixelsOnEveryFormAndFilter) {
  struct Case {
    const char* name;
    int colour, width, height, pieces;
    bool ancillary;
  };
  // 700 RGBA pixels a row make a band of a few dozen rows, so band edges fall mid-picture (2120 palette pixels make
  // 61, so an unfiltered row ends a band and the next band's first row reads it); many IDAT pieces split the
  // stream at arbitrary bytes; one pixel, one row and one column are the edges of the filters.
  const Case cases[] = {
      {"palette", 3, 37, 23, 1, false},
      {"grey+alpha", 4, 37, 23, 1, false},
      {"RGBA", 6, 37, 23, 1, false},
      {"RGBA wide", 6, 700, 150, 1, false},
      {"palette wide", 3, 2120, 130, 3, true},
      {"grey+alpha pieces", 4, 300, 200, 57, true},
      {"RGBA one pixel", 6, 1, 1, 1, false},
      {"palette one row", 3, 50, 1, 1, false},
      {"grey+alpha one column", 4, 1, 40, 1, false},
  };
  for (const Case& c : cases) {
    HandPng p = Picture(c.colour, c.width, c.height);
    p.idatPieces = c.pieces;
    p.ancillary = c.ancillary;
    const Bytes png = p.Write();
    const auto streamed = engine::DecodePngAlphaStreamed(png);
    ASSERT_TRUE(streamed.has_value()) << c.name << ": the streamed road stepped aside";
    ASSERT_TRUE(streamed->ok()) << c.name;
    const auto libpng = engine::DecodePngAlphaThroughLibpng(png);
    ASSERT_TRUE(libpng.ok()) << c.name << ": " << libpng.error;
    EXPECT_EQ(streamed->image.width, c.width) << c.name;
    EXPECT_EQ(streamed->image.height, c.height) << c.name;
    EXPECT_EQ(streamed->image.format, engine::TextureFormat::Alpha8) << c.name;
    EXPECT_EQ(streamed->image.pixels, libpng.image.pixels) << c.name;
    EXPECT_EQ(streamed->image.pixels, FullAlpha(png)) << c.name;
    EXPECT_EQ(engine::DecodeImageAlpha(png).image.pixels, libpng.image.pixels) << c.name;
  }
}

TEST(PngAlphaRoads, DamagedOrUnusualFilesGoToLibpngAndFailAsBefore) {
  const HandPng base = Picture(6, 120, 60);
  const Bytes good = base.Write();
  auto withByte = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
  // The first IDAT's data begins after the signature, IHDR (25 bytes) and the IDAT's length and type.
  constexpr std::size_t kIdatData = 8 + 25 + 8;
  HandPng smallWindow = base;
  smallWindow.windowBits = 9;
  HandPng badFilter = base;
  badFilter.badFilterRow = 33;
  HandPng unknownCritical = base;
  unknownCritical.unknownCritical = true;
  HandPng paletteWithoutPlte = Picture(3, 20, 10);
  paletteWithoutPlte.palette.clear();
  paletteWithoutPlte.trns.clear();
  HandPng tooManyTrns = Picture(3, 20, 10);
  tooManyTrns.trns.assign(33, 7);

  struct Case {
    const char* name;
    Bytes png;
  };
  const Case cases[] = {
      {"cut in the image data", cut(kIdatData + 40)},
      {"cut before IEND", cut(good.size() - 12)},
      {"cut in the header", cut(20)},
      {"bad IHDR CRC", withByte(8 + 8 + 13, good[8 + 8 + 13] ^ 1)},
      {"bad IDAT CRC", withByte(good.size() - 12 - 1, good[good.size() - 12 - 1] ^ 1)},
      {"bad byte in the stream", withByte(kIdatData + 30, good[kIdatData + 30] ^ 0x55)},
      {"a filter byte of 9", badFilter.Write()},
      {"an unknown critical chunk", unknownCritical.Write()},
      {"bad adler32", base.Write([](Bytes& z) { z.back() ^= 1; })},
      {"stream ends early", base.Write([](Bytes& z) { z.resize(z.size() - 30); })},
      {"data after the stream", base.Write([](Bytes& z) {
         z.insert(z.end(), {1, 2, 3});
       })},
      {"small zlib window", smallWindow.Write()},
      {"palette without PLTE", paletteWithoutPlte.Write()},
      {"more tRNS entries than the palette", tooManyTrns.Write()},
  };
  for (const Case& c : cases) {
    const auto before = engine::DecodePngAlphaThroughLibpng(c.png);
    const auto now = engine::DecodeImageAlpha(c.png);
    EXPECT_FALSE(engine::DecodePngAlphaStreamed(c.png).has_value()) << c.name << ": taken by the streamed road";
    EXPECT_EQ(now.ok(), before.ok()) << c.name;
    EXPECT_EQ(now.error, before.error) << c.name;
    EXPECT_EQ(now.image.pixels, before.image.pixels) << c.name;
    EXPECT_EQ(now.image.width, before.image.width) << c.name;
    if (!now.ok()) {
      EXPECT_TRUE(now.image.pixels.empty()) << c.name;
    }
  }
}

}  // namespace
