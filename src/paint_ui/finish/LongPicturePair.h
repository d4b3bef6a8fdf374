#pragma once

#include <functional>
#include <optional>
#include <string>

class PictureData;

// The two halves of a long picture shown together once both are finished. Halves sit next to each other in the
// catalogue order: the first half one place after the second.
struct LongPicturePair {
  std::string left;   // the first half
  std::string right;  // the second half: the id the panels' messages and watermark use

  struct Lookup {
    std::function<const PictureData*(const std::string& picName)> record;
    std::function<const PictureData*(int allOrder)> byOrder;
    std::function<bool(const std::string& picName)> isFinished;
  };
  // The catalogue's answers (DataHelper).
  static Lookup Catalogue();

  // The finish panel's rule: either half finds its partner.
  static std::optional<LongPicturePair> FromEitherHalf(const std::string& picName, const Lookup& lookup);
  // The detail panel's rule: only the second half finds its partner; a first half opened alone stays one picture.
  static std::optional<LongPicturePair> FromSecondHalf(const std::string& picName, const Lookup& lookup);
};
