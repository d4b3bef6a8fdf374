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
//
// A source marks its backdrop (the pattern drawn behind the subject) with an alpha of kBackdropAlpha instead of 255;
// the mark only counts rooms, it never changes how a pixel is read.
//
// The catalogue's picture rules (CatalogueRules, the defaults of `brimvale-pic build`) fix what can be fixed
// without an author (specks become line art, look-alike colours and colours that only own specks merge into their
// nearest colour) and refuse, with the reason, what cannot (too few or too many rooms, too much backdrop).
class PictureBuilder {
 public:
  static constexpr std::uint8_t kBackdropAlpha = 254;

  struct Options {
    // Regions smaller than this many pixels become line art.
    int minRoom = 16;
    // A colour none of whose rooms reaches this many pixels merges into its nearest colour (0: no such rule).
    int minColourRoom = 0;
    // Colours closer than this CIEDE2000 difference share one number (0: no such rule).
    double minColourDifference = 0;
    // When above 0, minRoom and minColourRoom are areas on a picture whose shorter side is this long, and scale
    // with the square of the actual shorter side.
    int areaReferenceSide = 0;
    // Refused when more than this share of the rooms lies in the backdrop.
    int maxBackdropPercent = 100;
    // Refused outside this room count.
    int minRooms = 1;
    int maxRooms = 65535;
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

  // The catalogue's rules: no room under 100 pixels and no colour without a room of 400 pixels (both at a shorter
  // side of 1024), no two numbers closer than CIEDE2000 6, at most 40 % of the rooms in the backdrop, 120 to 900
  // rooms.
  static Options CatalogueRules();

  struct Result {
    LV_ImageData data;
    std::string error;  // empty on success
    int roomCount = 0;
    int groupCount = 0;
    // By room id: its area in pixels and whether most of it is marked as backdrop.
    std::vector<int> roomPixels;
    std::vector<bool> roomInBackdrop;
    int backdropRoomCount = 0;
    int mergedColourCount = 0;  // colours given another colour's number by the colour rules
    int minRoomApplied = 0;     // the room floor and colour floor in pixels after scaling
    int minColourRoomApplied = 0;
    bool ok() const { return error.empty(); }
  };

  static Result Build(std::span<const engine::Color32> pixels, int width, int height, const Options& options);
  static Result BuildFromImage(std::span<const std::uint8_t> encodedImage, const Options& options);
};
