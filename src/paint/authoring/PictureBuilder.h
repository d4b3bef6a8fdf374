#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "storage/LV_ImageData.h"

// Turns a flat-colour picture (every region one colour, regions separated by dark lines, anti-aliased or not) into
// picture data: the line art as an alpha image, the icon, metadata with one room per region (id, seed pixel inside
// it, label radius from a distance transform, colour), groups by colour, and optionally the full-colour image. The
// rooms are computed exactly as the processing task will find them from the line art, so every seed lies in its own
// enclosed region. The same pixels always give the same bytes.
//
// Pixels are in grid order (row 0 first, as the image decoder hands them over).
class PictureBuilder {
 public:
  struct Options {
    // Regions smaller than this many pixels become line art.
    int minRoom = 16;
    // Pixels this dark (luma) or darker are full line art; lighter ones fade out over the next kLineFade levels.
    int lineLuma = 64;
    // Dark areas that hold a square of side 2r+1 of one colour are dark fills, not lines.
    int thickDarkRadius = 3;
    // Also store the flat-colour image as the picture's full-colour image.
    bool includeColour = false;
    // Longest side of the icon.
    int iconSide = 256;
  };

  // Line factors at or above 255 - this are line pixels: the threshold written into the metadata.
  static constexpr int kLineFactorDiff = 127;
  static constexpr int kLineFade = 96;

  struct Result {
    LV_ImageData data;
    std::string error;  // empty on success
    int roomCount = 0;
    int groupCount = 0;
    bool ok() const { return error.empty(); }
  };

  static Result Build(std::span<const engine::Color32> pixels, int width, int height, const Options& options);
  static Result BuildFromImage(std::span<const std::uint8_t> encodedImage, const Options& options);
};
