// brimvale-art: the authoring step that turns a rendered drawing into a flat-colour picture source
// (content/pictures/*.png), the input of `brimvale-pic build`.
//
//   brimvale-art flatten IN.png OUT.png [--size WxH] [--margin PX] [--backdrop KIND:N[:SEED]]
//                                       [--colours N] [--min-region PX] [--subject-cells N[:SEED]]
//   brimvale-art pattern OUT.png --size WxH --backdrop KIND:N[:SEED]
//   brimvale-art split IN.png LEFT.png RIGHT.png      the two halves of a long picture, side by side in IN.png
//
// IN.png is fitted into the picture (keeping its aspect) inside the margin and centred over the backdrop.
// --subject-cells cuts the drawing's wide areas into about N cells by the lines of a tiling (kept in the
// drawing's colours), so that a simple drawing still holds most of the rooms rather than its backdrop.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backdrop.h"
#include "engine/render/image_codec.h"
#include "engine/render/png_file.h"
#include "fit.h"
#include "flatten.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "brimvale-art: %s\n", message.c_str());
  return 2;
}

bool ReadPng(const std::string& path, art::Rgba8Image* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::DecodeResult decoded = engine::DecodeImage(bytes);
  if (!decoded.ok()) {
    *error = path + ": " + decoded.error;
    return false;
  }
  const engine::DecodedImage& image = decoded.image;
  out->width = image.width;
  out->height = image.height;
  out->pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  const int bytes_per_pixel = image.format == engine::TextureFormat::RGB24 ? 3 : 4;
  for (int y = 0; y < image.height; ++y) {
    // Decoded rows are bottom-up; the authoring code works top-down like the file.
    const uint8_t* row = &image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width * bytes_per_pixel];
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* s = row + x * bytes_per_pixel;
      uint8_t* d = out->At(x, y);
      if (bytes_per_pixel == 3) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
      } else {  // ARGB32
        d[0] = s[1], d[1] = s[2], d[2] = s[3], d[3] = s[0];
      }
    }
  }
  return true;
}

bool WritePng(const std::string& path, const art::Rgba8Image& image, std::string* error) {
  return engine::WriteTopDownRgbaPng(path, image.pixels.data(), image.width, image.height, error);
}

bool ParseSize(const std::string& text, int* w, int* h) {
  return std::sscanf(text.c_str(), "%dx%d", w, h) == 2 && *w > 0 && *h > 0 && *w <= 8192 && *h <= 8192;
}

bool ParseInt(const std::string& text, int low, int high, int* value) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < low || v > high) return false;
  *value = static_cast<int>(v);
  return true;
}

void Usage() {
  std::fprintf(stderr,
               "usage: brimvale-art flatten IN.png OUT.png [--size WxH] [--margin PX] [--backdrop KIND:N[:SEED]]\n"
               "                            [--colours N] [--min-region PX] [--subject-cells N[:SEED]]\n"
               "       brimvale-art pattern OUT.png --size WxH --backdrop KIND:N[:SEED] [--colours N]\n"
               "       brimvale-art split IN.png LEFT.png RIGHT.png\n"
               "KIND: none, tiles, rays, rings, mandala\n");
}

}  // namespace

int Split(const std::string& in, const std::string& left, const std::string& right) {
  std::string error;
  art::Rgba8Image whole;
  if (!ReadPng(in, &whole, &error)) return Fail(error);
  if (whole.width < 2 || whole.width % 2) return Fail(in + ": a long picture has an even width");
  for (int half = 0; half < 2; ++half) {
    art::Rgba8Image part;
    part.width = whole.width / 2;
    part.height = whole.height;
    part.pixels.resize(static_cast<size_t>(part.width) * part.height * 4);
    for (int y = 0; y < part.height; ++y) {
      std::memcpy(part.At(0, y), whole.At(half * part.width, y), static_cast<size_t>(part.width) * 4);
    }
    if (!WritePng(half ? right : left, part, &error)) return Fail(error);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    Usage();
    return 2;
  }
  const std::string command = argv[1];
  if (command == "split") {
    if (argc != 5) {
      Usage();
      return 2;
    }
    return Split(argv[2], argv[3], argv[4]);
  }
  const bool pattern = command == "pattern";
  if (!pattern && command != "flatten") {
    Usage();
    return 2;
  }
  std::vector<std::string> paths;
  int width = 1024, height = 1024, margin = 48;
  art::BackdropSpec backdrop;
  art::BackdropSpec subject_cells;
  subject_cells.kind = art::BackdropKind::None;
  art::FlattenOptions options;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--size") {
      if (!ParseSize(value(), &width, &height)) return Fail("--size takes WxH");
    } else if (arg == "--margin") {
      if (!ParseInt(value(), 0, 2000, &margin)) return Fail("--margin takes pixels");
    } else if (arg == "--backdrop") {
      if (!art::ParseBackdrop(value(), &backdrop)) return Fail("--backdrop takes KIND:N[:SEED]");
    } else if (arg == "--subject-cells") {
      if (!art::ParseBackdrop("tiles:" + value(), &subject_cells)) return Fail("--subject-cells takes N[:SEED]");
    } else if (arg == "--colours") {
      if (!ParseInt(value(), 2, 64, &options.colours)) return Fail("--colours takes 2 to 64");
    } else if (arg == "--min-region") {
      if (!ParseInt(value(), 1, 1000000, &options.min_region)) return Fail("--min-region takes pixels");
    } else if (!arg.empty() && arg[0] == '-') {
      return Fail("unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != (pattern ? 1u : 2u)) {
    Usage();
    return 2;
  }
  backdrop.vivid = pattern;
  std::string error;
  art::Rgba8Image canvas = art::DrawBackdrop(backdrop, width, height);
  // Where the drawing covers less than half a pixel, the backdrop shows: those pixels are marked as backdrop.
  std::vector<uint8_t> behind;
  if (!pattern) {
    art::Rgba8Image drawing;
    if (!ReadPng(paths[0], &drawing, &error)) return Fail(error);
    const art::Rgba8Image fitted = art::FitCentred(drawing, width, height, margin);
    behind.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < behind.size(); ++i) behind[i] = fitted.pixels[i * 4 + 3] < 128 ? 1 : 0;
    if (backdrop.kind == art::BackdropKind::None) behind.clear();
    art::CompositeOver(fitted, &canvas);
    if (subject_cells.kind != art::BackdropKind::None) {
      const art::Rgba8Image cuts = art::DrawBackdrop(subject_cells, width, height);
      for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        if (fitted.pixels[i * 4 + 3] < 128 || cuts.pixels[i * 4] > 64) continue;  // not the drawing, or no cut
        for (int c = 0; c < 3; ++c) canvas.pixels[i * 4 + c] = cuts.pixels[i * 4 + c];
      }
    }
  }
  art::FlattenStats stats;
  art::Rgba8Image flat = art::Flatten(canvas, options, &stats, behind.empty() ? nullptr : &behind);
  if (!WritePng(paths.back(), flat, &error)) return Fail(error);
  std::printf("{\"regions\":%d,\"colours\":%d,\"width\":%d,\"height\":%d}\n", stats.regions, stats.colours, width,
              height);
  return 0;
}
